#include "scripting/automation/GuardedWrite.h"

#include "scripting/automation/TextWrites.h"
#include "scripting/automation/WidgetWrites.h"
#include "scripting/automation/WriteScope.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace QMMistlark {

QString guardedWrite(QObject *target, const TextCheck &text, const QObject *sized, const std::function<bool()> &write,
                     const std::function<void()> &takeBack)
{
    prepareShownText(target, text);
    const QPointer<QObject> alive(target);
    // Taken before the write: what the window's size was and what may change it.
    std::optional<WriteScope> scope;
    if (sized)
        scope.emplace(sized);
    if (!write() || !alive)
        return QString();
    keepShownText(target, text);
    if (!scope || !scope->mayHaveGrown())
        return QString();
    const QString tooLarge = windowExtentRefusal(sized);
    if (!tooLarge.isEmpty()) {
        takeBack();
        scope->restore();
    }
    return tooLarge;
}

} // namespace QMMistlark
