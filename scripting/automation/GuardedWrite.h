#pragma once

#include <functional>

class QObject;
class QString;

namespace QMMistlark {

struct TextCheck;

// The one way a script's write reaches an object of the program, whichever form it takes: a property written, or a
// slot that sets one or adds to a text called. The text it shows (judged already) is prepared before the write and
// kept after it, unless the write deleted the object; a write that may have grown the window of sized past its bound
// is taken back, the window given back its size, and refused.
//
// write makes the write and returns false when it did not go through (it threw): nothing more is done then. sized is
// the widget whose window the write may grow, or null for a write that sizes nothing. Returns the refusal, after
// takeBack, or an empty text.
QString guardedWrite(QObject *target, const TextCheck &text, const QObject *sized, const std::function<bool()> &write,
                     const std::function<void()> &takeBack);

} // namespace QMMistlark
