// Prints where JavaScript itself, as Debian's acorn reads it, puts the strings, template texts, regular
// expressions and comments of a script: "kind start end" a line, in UTF-16 offsets as Qt counts.
// Usage: node literal_spans.js ACORN_MODULE SCRIPT
'use strict';
const fs = require('fs');
const acorn = require(process.argv[2]);
const source = fs.readFileSync(process.argv[3], 'utf8');
const lines = [];
const options = {
    ecmaVersion: 'latest',
    sourceType: 'script',
    allowHashBang: true,
    allowReturnOutsideFunction: true,
    onComment: (block, text, start, end) => lines.push(`comment ${start} ${end}`),
};
let previous = null;
for (const token of acorn.tokenizer(source, options)) {
    const label = token.type.label;
    if (label === 'string' || label === 'template' || label === '`' || label === '${')
        lines.push(`string ${token.start} ${token.end}`);
    else if (label === 'regexp')
        lines.push(`regexp ${token.start} ${token.end}`);
    // The brace that ends a substitution belongs to the template: its text goes on right after it.
    if (label === 'template' && previous && previous.type.label === '}' && previous.end === token.start)
        lines.push(`string ${previous.start} ${previous.end}`);
    previous = token;
}
process.stdout.write(lines.join('\n') + '\n');
