#pragma once

#include "MGraphX/ResourceLoading.h"
#include "MGraphX/RichTextJudge.h"
#include "MGraphX/RichTextScan.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

class QLabel;
class QTextDocument;
class QUrl;

// Qt's own loaders read a file that a style sheet or a rich text names with a plain blocking QFile and no
// bound: a named pipe holds the program for good, /proc/self/pagemap or a huge picture swallows memory.
// These checks and loaders let only what the bounded reader reads, within the picture bounds, reach Qt.
namespace MGraphX {

// Empty when every url(...) of the style sheet names something that may be loaded: a resource of the
// program (":/..."), a regular file that the bounded reader reads and whose picture lies within the picture
// bounds (MaximumPicturePixels, judged as the decoder will see it), or nothing at all (no such file, so Qt
// loads nothing). Every file Qt would open counts: the "@2x" to "@9x" files it picks on a screen of a higher
// ratio, and, for a name without such a file, the name with a picture format's suffix appended; a "qrc:" name
// is a file of that name, as Qt opens it. Otherwise a message a user can read that names the first failing url
// and says why; also for more than MaximumNamedFiles names or MaximumNamedBytes in all, and for a sheet
// beginning with "file:///", which the application would read as the name of a file. *pictures (when given)
// receives the pictures the sheet names: identity to decoded pixels.
QString styleSheetRefusal(const QString &styleSheet, QHash<QByteArray, qint64> *pictures = nullptr);

// judgeText's refusal of rich text (HTML), for a receiver without a style sheet of its own.
QString richTextRefusal(const QString &text);

// judgeText's refusal of Markdown text, which may hold HTML.
QString markdownRefusal(const QString &markdown);

// For QTextEdit/QTextBrowser::loadResource overrides and QTextDocument subclasses: loads the named resource
// only through the bounded reader and the picture bounds, from the program's own resources, or from a data:
// URL within the picture bounds. Never returns a null value: for a null one Qt loads the path itself (a
// blocking QFile, and for a picture QImage::load). A picture that is refused or missing gives Qt's own
// small placeholder picture, any other refused resource an empty text. With a keeper, the picture counts as
// kept by that document (KeptPictures): one decoded once for all the documents that keep it, and one past the
// bound of what the program keeps gives the placeholder.
QVariant loadTextResource(int type, const QUrl &name, QTextDocument *keeper = nullptr);

// Hands the document to a loader that answers every resource its owner (a text edit) does not answer itself as
// loadTextResource does with the document as keeper, at most MaximumNamedFiles names for each content of the
// document (the rest get the placeholder). The loader stays with the document, between it and its owner, for
// every later text; a document without an owner is left as it is.
void bindDocumentResources(QTextDocument *document);

// A label cannot be given a loader of its own: after setText with rich or Markdown text (before the label is
// laid out or shown), this binds the label's text document as bindDocumentResources does. The label keeps the
// loader as long as it keeps its document (it drops it for plain text without text interaction; call this
// again after a later rich text then).
void boundLabelResources(QLabel *label);

// Binds the text document of every tool tip from now on as boundLabelResources does, as Qt makes it: Qt's tool
// tips show rich text that anything may hand them (the script debugger shows a value there), and load what it
// names with Qt's own loader otherwise. Installed once for the application.
void boundToolTipResources();

} // namespace MGraphX
