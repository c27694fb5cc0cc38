#include "scripting/automation/WidgetWrites.h"

#include "scripting/automation/WindowExtentGuard.h"
#include "scripting/engine/ScriptBounds.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRect>
#include <QScriptValue>
#include <QSize>
#include <QVariant>
#include <QWidget>

namespace QMMistlark {

namespace {

// Deeper than the widget trees of the program's windows.
constexpr int s_layoutDepth = 32;

// Properties of a widget's state that give it no other size (a style sheet that sizes a state otherwise is held by
// the window's own guard when it resizes).
const char *const s_sizelessProperties[] = {
    "enabled",       "toolTip",        "statusTip",          "whatsThis",     "objectName",
    "cursor",        "focusPolicy",    "contextMenuPolicy",  "updatesEnabled", "windowOpacity",
    "windowModified", "mouseTracking", "tabletTracking",     "acceptDrops",    "autoFillBackground",
    "toolTipDuration", "checked",      "value",
};

QString sizeRefusal(const QString &property, double width, double height)
{
    const int bound = widgetExtentBound();
    if (!(width > bound) && !(height > bound))
        return QString();
    return QStringLiteral("%1 of %2 x %3 pixels is too large: a widget may be at most %4 pixels wide or high")
        .arg(property)
        .arg(width, 0, 'g', 12)
        .arg(height, 0, 'g', 12)
        .arg(bound);
}

} // namespace

QString writeRefusal(const QObject *object, const QString &property, const QScriptValue &value)
{
    if (!object->isWidgetType())
        return QString();
    if (property == QLatin1String("minimumWidth"))
        return sizeRefusal(property, value.toNumber(), 0);
    if (property == QLatin1String("minimumHeight"))
        return sizeRefusal(property, 0, value.toNumber());
    if (property == QLatin1String("minimumSize") || property == QLatin1String("size")) {
        const QSize size = value.toVariant().toSize();
        return sizeRefusal(property, size.width(), size.height());
    }
    if (property == QLatin1String("geometry")) {
        const QRect rect = value.toVariant().toRect();
        return sizeRefusal(property, rect.width(), rect.height());
    }
    return QString();
}

QString propertyOfSlot(const QString &slot)
{
    // Qt names a property's setter after it: setText sets text.
    if (slot.size() <= 3 || !slot.startsWith(QLatin1String("set")) || !slot.at(3).isUpper())
        return QString();
    return slot.at(3).toLower() + slot.mid(4);
}

bool isCheckedWrite(const QString &property)
{
    static const char *const sizes[] = {"minimumWidth", "minimumHeight", "minimumSize", "size", "geometry"};
    for (const char *name : sizes) {
        if (property == QLatin1String(name))
            return true;
    }
    return false;
}

bool canChangeSize(const QString &property)
{
    for (const char *name : s_sizelessProperties) {
        if (property == QLatin1String(name))
            return false;
    }
    return true;
}

QString windowExtentRefusal(const QObject *object)
{
    if (!object->isWidgetType())
        return QString();
    const QWidget *window = static_cast<const QWidget *>(object)->window();
    settleLayouts();
    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize()).expandedTo(window->size());
    const int bound = widgetExtentBound();
    if (needed.width() <= bound && needed.height() <= bound)
        return QString();
    return QStringLiteral("The window would be at least %1 x %2 pixels: a widget may be at most %3 pixels wide or "
                          "high; the change was taken back")
        .arg(needed.width())
        .arg(needed.height())
        .arg(bound);
}

void settleLayouts()
{
    // Each layout that is redone asks its parent's to be redone: as many passes as the widget tree is deep, but
    // none after one that found nothing to do (most writes change no size).
    WindowExtentGuard::install();
    for (int pass = 0; pass < s_layoutDepth; ++pass) {
        const quint64 handled = WindowExtentGuard::layoutRequestsHandled();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (WindowExtentGuard::layoutRequestsHandled() == handled)
            return;
    }
}

} // namespace QMMistlark
