#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

class QTextDocument;
class QUrl;

// What the checks of rich text and the bounded loaders share: where a name that a text gives leads, as Qt's
// document and its picture loader follow it, and how each file or data URL there is read and judged. Qt's own
// loaders read such a file with a plain blocking QFile and no bound.
namespace MGraphX {

// The most files one style sheet or one text may name, the most bytes they may hold in all, and the most
// pictures a text may show: a check reads each file, and Qt's parser takes time for each picture of a
// paragraph in proportion to the paragraph, so that a check stays short whatever the text. Each file is read
// up to MTools::NamedResourceBound.
constexpr int MaximumNamedFiles = 100;
constexpr qint64 MaximumNamedBytes = 256 * 1024 * 1024;
constexpr int MaximumShownPictures = 1000;
// The most pixels that the pictures of one text decode to in all, each picture counted once whatever the
// names that lead to it (the loaders decode it once and share it).
constexpr qint64 MaximumShownPixels = 200 * 1000 * 1000;
// The longest data: URL a text or a loader takes, in characters of its text, judged before anything decodes it:
// a picture of some 700 KB. A longer one is refused as a whole.
constexpr int MaximumDataUrlLength = 1000 * 1000;

// Qt picks a name's "@Nx" file on a screen of ratio N, up to 9.
constexpr int HighestRatio = 9;

// What one check or one load may still spend, and the pictures it met: each under an identity that tells it
// from every other picture whatever name led to it (see MTools::readFileBounded), with the pixels it decodes to.
struct ResourceBudget
{
    int names = 0;
    qint64 bytes = 0;
    QHash<QByteArray, qint64> pictures;
    QSet<QString> files; // the files read, each once


    qint64 pixels() const;
};

// Why a check reads a name: Judge looks at every file that Qt's own loaders might open for it (a check for a
// receiver that loads with them); Load takes the first that may be shown (one of the bounded loaders).
enum class ResourcePurpose { Judge, Load };

// The value for a resource of the type that the name leads to, read and judged within the bounds and the
// budget; a picture that is refused or missing gives Qt's own small placeholder picture, any other refused
// resource an empty text (never a null value, for which Qt would load the name itself). *why receives the first
// refusal. With decode, a picture is decoded (the one the loaders share where they keep it); otherwise only judged.
// With a keeper, a decoded picture counts as kept by that document (KeptPictures), and one that what the program
// keeps has no room for gives the placeholder.
QVariant loadResource(int type, const QUrl &name, ResourcePurpose purpose, bool decode, ResourceBudget *budget,
                      QString *why, QTextDocument *keeper = nullptr);

// A file of a picture judged as loadResource judges it; empty when it may be read, with its identity and pixels
// recorded in the budget.
QString pictureFileRefusal(const QString &path, ResourceBudget *budget);

// Judges every file that Qt's picture handler opens by the picture's name when the document gives it no picture
// (a document without a loader of its own): the name as it stands, percent signs and any scheme ("qrc:",
// "file:") included, with a picture format's suffix where that file is missing, and on a screen of a higher
// ratio the "@Nx" file of the name and of the local file it names. Files judged before for the budget are
// not read again. Empty when every one may be read, with the pictures recorded in the budget.
QString pictureNameRefusal(const QString &name, ResourceBudget *budget);

// The name Qt looks for on a screen of the ratio (as qt_findAtNxFile forms it): "a@2x.png" for "a.png".
QString atRatioName(const QString &name, int ratio);

// The files that Qt's picture reader opens for a path: the path itself, or when there is none, the path with
// the suffix of each picture format it reads.
QStringList pictureFiles(const QString &path);

// Every url() of the sheet as Qt's style sheet parser reads it, in the order they stand in the text. A widget's
// sheet that does not parse is read again as the declarations of a rule for every widget, as Qt does.
QStringList styleSheetUrls(const QString &styleSheet);

// A name of the program's own compiled resources (":/..."), which no file a user or a script names can be.
bool isProgramResource(const QString &path);

// The picture Qt itself shows for one it cannot load, as a value for a document.
QVariant placeholderPicture();

// Why too many pixels, for messages.
QString tooManyPixels(qint64 bound);

} // namespace MGraphX
