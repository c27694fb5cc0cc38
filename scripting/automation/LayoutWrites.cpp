/*
 * Bounds a script's writes to a layout's whole-number properties: isLength picks them out, refusal
 * gives the error for a value beyond widgetExtentBound() either way, and laidOut names the widget
 * whose window the write is checked on.
 */
#include "scripting/automation/LayoutWrites.h"

#include "scripting/engine/ScriptBounds.h"

#include <QLayout>
#include <QMetaProperty>
#include <QScriptValue>

#include <cmath>

namespace QMMistlark {

bool LayoutWrites::isLength(const QMetaObject *meta, const QMetaProperty &property)
{
    // Enum properties stored as int are excluded, so only plain integers count as lengths.
    return meta->inherits(&QLayout::staticMetaObject) && property.userType() == QMetaType::Int
        && !property.isEnumType();
}

QString LayoutWrites::refusal(const QString &property, const QScriptValue &value)
{
    const double length = value.toNumber();
    const int bound = widgetExtentBound();
    // NaN converts to 0, as the engine writes it.
    if (std::isnan(length) || std::fabs(length) <= bound)
        return QString();
    // Up to 12 significant digits are printed, so 3e9 shows as 3000000000 rather than rounded.
    return QStringLiteral("A layout's %1 of %2 pixels is too large: a layout's spacing or margin may be at most %3 "
                          "pixels")
        .arg(property)
        .arg(length, 0, 'g', 12)
        .arg(bound);
}

QWidget *LayoutWrites::laidOut(const QObject *layout)
{
    const auto *asLayout = qobject_cast<const QLayout *>(layout);
    return asLayout ? asLayout->parentWidget() : nullptr;
}

} // namespace QMMistlark
