#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

class QObject;
class QTextDocument;

namespace MGraphX {

// The most pixels that the pictures kept for the texts and style sheets that scripts show may decode to, all
// together: those the output pane, the labels and the text documents that a script wrote to keep, and those of
// the style sheets that a script gave a widget.
constexpr qint64 MaximumKeptPixels = 200 * 1000 * 1000;

// What the program keeps decoded for texts and style sheets, by holder. A text document keeps every picture it
// loaded until its content is replaced (setHtml, setPlainText, clear(): Qt then drops its resources) or it is
// deleted; the bounded loaders decode a picture once and share it, so a picture counts once whatever the names
// and the documents that show it. An object that shows a text in a document of its own, out of the loaders'
// reach (What's This, the labels of a message box), counts the pictures of the text while it holds the text,
// once among the documents that show them too. Qt decodes the pictures of a style sheet for each widget it
// styles: a sheet's pictures count once for every widget it reaches, and are replaced by the widget's next sheet.
namespace KeptPictures {

// Why the pictures (identity to pixels) cannot be added to what the document keeps, or an empty text.
QString refusalInDocument(const QTextDocument *document, const QHash<QByteArray, qint64> &pictures);

// Why the widget's style sheet cannot keep the pictures copies times in place of what its sheet kept, or an empty
// text.
QString refusalInStyleSheet(const QObject *widget, const QHash<QByteArray, qint64> &pictures, int copies);

// Why the pictures cannot be kept for the text of the object's member in place of what its last text kept, or an
// empty text.
QString refusalForText(const QObject *object, const QString &member, const QHash<QByteArray, qint64> &pictures);

// Records that the object keeps the pictures for the text of its member, in place of what its last text kept,
// until the member's next text or the object's end.
void keepForText(QObject *object, const QString &member, const QHash<QByteArray, qint64> &pictures);

// Records that the document keeps the pictures, besides what it kept since its content was last replaced.
void keepInDocument(QTextDocument *document, const QHash<QByteArray, qint64> &pictures);

// Records that the widget's style sheet keeps the pictures, copies times, in place of what its sheet kept.
void keepInStyleSheet(QObject *widget, const QHash<QByteArray, qint64> &pictures, int copies);

// The picture that a document keeps under the identity, decoded once for every document: a null value when none
// keeps it.
QVariant sharedPicture(const QByteArray &identity);

// Records that the document keeps the decoded picture, and shares it with every document that asks for the
// identity. False, and nothing kept, when it would take the total past MaximumKeptPixels.
bool keepDecoded(QTextDocument *document, const QByteArray &identity, qint64 pixels, const QVariant &picture);

// The pixels kept now, after letting go of what the holders no longer keep.
qint64 keptPixels();

} // namespace KeptPictures

} // namespace MGraphX
