#pragma once

#include <QStringList>

class QString;

namespace QMMistlark {

// The names of the files that a script's include(...) calls ask for, in order, as the script's text gives
// them: a name between double or single quotes right after the opening parenthesis (blanks and line breaks may
// come between). A call whose argument is no quoted name (include(name), include(x + ".js")) asks for no file,
// never for the next quoted text of the script. A line comment or an open block comment before the first call
// switches off every include of the script. The scan reads text only: it opens no file and runs nothing.
QStringList includeNames(const QString &text);

} // namespace QMMistlark
