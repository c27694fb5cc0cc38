a = "\\"; b = 'x';
r = /'/g; c = "y";
d = x / 2 / y; e = 'z';
s = "it's" + 'say "hi"';
t = `two
lines ${n + 1} end`;
u = 'open
v = 1;
w = 'go \
on';
if (/"/.test(q)) return /a\/b['"]/;
i++ / 2; k = [/[/]'/];
