#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QScriptable>
#include <QString>

class QScriptEngine;
class QScriptValue;
class QWidget;

namespace QMMistlark {

// The automation object of scripts, published to them as "Support". What scripts call on it is one table
// (Support.cpp): most of its rows hand their arguments to the class of their concern (WidgetFinder, InputSynthesis);
// the others are this object's slots, which throw their refusals to the calling script and wait. It keeps no state,
// so any instance serves any caller.
//
// The table's functions read their arguments as the script engine reads a slot's: fewer than a function needs is a
// SyntaxError, and arguments past the last are ignored; a text that is undefined or null is empty; numbers are
// truncated, NaN and the infinities are 0. The widget arguments take any object because scripts hand over whatever
// a lookup returned, an action as readily as a widget: anything that is not a widget counts as null, so lookups and
// parent walks return null and the other operations do nothing. The mouse functions take (w [, x [, y [, button
// [, buttons]]]]), with the defaults of the table; the button and the buttons are the numbers of Qt's flags
// (Qt.RightButton), the left button when left out, and a button number past Qt's buttons presses the left one.
// keyPress(w, code) presses one key with that code, no modifiers and no text; keyPress(w, text) types the text
// (InputSynthesis::typeText). While the calling script is stopped, every function of the table throws the stop and
// does nothing, as the global functions do.
//
// Mouse and key input is posted and takes effect when the event loop next runs; show, hide, close and the
// drag-and-drop events are sent, and paint repaints the widget at once.
class Support : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit Support(QObject *parent = nullptr);

    // The script that a global function calls for: its Stop ends the dialogs and waits of this object.
    // A call as the script object "Support" finds its script by itself.
    void setEngine(QScriptEngine *engine);

public slots:
    // A widget larger than the grab bound gets a null pixmap, and a script that asked gets an error.
    QPixmap grab(QObject *w);
    // Always PNG data, whatever the file name's extension.
    void grabAndSave(QObject *w, const QString &fileName);
    void quitApplication();
    // Waits while events go on being handled; a negative time returns at once. Called by a script, the
    // wait ends when the script's Editor stops it.
    void delay(int milliseconds);
    // Lets the pending events run once.
    void waitForDialogTermination();
    // A text such as "Ctrl+Shift+F5" for the target main widget; nothing while there is none.
    // peditor, when given, is disabled around the post and always ends enabled.
    void shortCutPress(const QString &text, QObject *peditor = nullptr);

    // The dialogs show their texts cut at the shown-text bound. They hold their script but not its window,
    // whose Stop rejects them as Cancel would.
    void informationDialog(const QString &text);
    // A message box that closes itself after the time.
    void messageDialog(int milliseconds, const QString &text);
    // The entered text, or a null string when cancelled.
    QString textDialog(const QString &label, const QString &text);
    // The entered number, or value when cancelled.
    int intDialog(const QString &label, int value);

private:
    // The widget's picture into *picture; false when there is no widget or it is over the grab bound.
    bool grabbed(QWidget *widget, QPixmap *picture);
    // True when the refusal is not empty; called from a script, it is thrown as a script error.
    bool refused(const QString &refusal);

    QScriptEngine *callingEngine() const;

    QPointer<QScriptEngine> m_engine;
};

// Publishes Support's functions of the table on object, the script value of a Support, in the table's order.
void publishSupportFunctions(QScriptValue object);

} // namespace QMMistlark
