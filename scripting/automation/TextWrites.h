#pragma once

#include <QByteArray>
#include <QHash>
#include <QScriptValue>
#include <QScriptValueList>
#include <QString>

class QMetaObject;
class QObject;

namespace QMMistlark {

// Texts that a script hands an object reach it through its properties, slots, signals and invokables. Each
// member that takes a text (a QString, as its meta-object says) gets it judged as the object will read it,
// before the object gets it: a style sheet as a style sheet (a widget's, or a text document's default sheet),
// a member that says Markdown as Markdown, one that says plain text not at all (Qt takes it as it stands), and
// any other as rich text (HTML) in the receiving document's context; an object with a text format (a label, a
// message box: a textFormat property) as its format says now, as Markdown too where that is Markdown, and its
// text again when a script changes the format. What is judged is what the object gets: a value is turned into
// its text once.
struct TextCheck
{
    enum class Holder { None, Document, StyleSheet };

    QString refusal;                    // the script error; empty when the text may go
    QHash<QByteArray, qint64> pictures; // the pictures it shows, identity to decoded pixels
    Holder holder = Holder::None;       // what keeps those pictures once shown
    int copies = 1;                     // a style sheet's: the widgets it reaches
    QString member;                     // the property or method that took the text
    bool threw = false;                 // turning a value into its text threw: the exception is the script's
};

// Whether the object has a property of the name that holds a text, or the format in which it reads its text.
bool isTextProperty(const QObject *object, const QString &property);

// Whether the meta-object has a method of the name (public or protected) that takes a text in any place.
bool takesText(const QMetaObject *meta, const QString &method);

// Judges a value written to a property of the object. *written receives what to write: the text the value
// became where the property holds a text, the value itself otherwise.
TextCheck checkTextWrite(QObject *object, const QString &property, const QScriptValue &value, QScriptValue *written);

// Judges the arguments of a call of the object's method: each that a form of the method takes as a text.
// *passed receives the arguments to pass, each such text converted once.
TextCheck checkTextCall(QObject *object, const QString &method, const QScriptValueList &arguments,
                        QScriptValueList *passed);

// Before the write or the call of a text the check judged as rich text or Markdown: a text document of the
// object answers what its text names through the bounded loader from now on.
void prepareShownText(QObject *object, const TextCheck &check);

// After the write or the call: the documents of the object load what they name through the bounded loader,
// and the pictures the text shows count as kept by the document or the widget's style sheet, or, for an object
// that shows the text in a document of its own (What's This, a message box), by the object while it holds the
// text of that member.
void keepShownText(QObject *object, const TextCheck &check);

} // namespace QMMistlark
