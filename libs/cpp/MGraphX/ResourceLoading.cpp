#include "MGraphX/ResourceLoading.h"

#include "MGraphX/KeptPictures.h"
#include "MGraphX/PictureReading.h"
#include "MTools/FileReading.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

// Qt's own parsers, so that every form Qt accepts is found: escapes, comments, quotes, entities, upper case.
#include <QtCore/private/qdataurl_p.h>
#include <QtGui/private/qcssparser_p.h>

#include <algorithm>
#include <utility>

namespace MGraphX {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MGraphX::OutsideResources", text);
}

// The longest name the system opens as a file (PATH_MAX): Qt's attempts with a longer one fail unopened.
constexpr int MaximumOpenedNameLength = 4096;

// The picture Qt itself shows for one it cannot load.
QImage placeholderImage()
{
    static const QImage picture = [] {
        QImage image(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
        if (image.isNull()) {
            image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        return image;
    }();
    return picture;
}

// A pixmap on the GUI thread, where Qt draws pixmaps and would convert an image at every paint; an image
// elsewhere, where no pixmap may live. The image goes into the pixmap where it can, not copied beside it.
QVariant imageResource(QImage image)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread())
        return QPixmap::fromImage(std::move(image));
    return image;
}

// A value Qt takes as loaded: for a null one it would open the file itself.
QVariant standIn(int type)
{
    if (type == QTextDocument::ImageResource)
        return placeholderPicture();
    if (type == QTextDocument::StyleSheetResource)
        return QString(QLatin1String(""));
    return QByteArray("");
}

// Where a name of a rich text leads, as Qt's document and its picture loader follow it.
struct Target
{
    enum Kind { Nothing, Program, Files, Data, Refused } kind = Nothing;
    QString program;   // Program: ":/..."
    QStringList files; // Files: each file Qt may open, in the order it tries them
    QByteArray data;   // Data: the payload of a data: URL
    QString refusal;   // Refused: why
};

Target targetOf(int type, const QUrl &name, ResourcePurpose purpose)
{
    Target target;
    const QString scheme = name.scheme().toLower();
    if (scheme == QLatin1String("data")) {
        // Judged by the length of its text before anything decodes it.
        if (name.path(QUrl::FullyDecoded).size() > MaximumDataUrlLength) {
            target.kind = Target::Refused;
            target.refusal = translated("A data URL is longer than %1 characters, the most a text may hold")
                                 .arg(MaximumDataUrlLength);
            return target;
        }
        QString mimeType;
        if (qDecodeDataUrl(name, mimeType, target.data))
            target.kind = Target::Data;
        return target;
    }
    if (scheme == QLatin1String("qrc")) {
        // Qt's document does not read a "qrc:" name from the program's resources: its picture loader opens the
        // name as it stands, a file of that name in the working folder. A bounded loader reads the resource.
        if (purpose == ResourcePurpose::Load) {
            target.kind = Target::Program;
            target.program = QLatin1Char(':') + name.path();
            return target;
        }
        const QString written = name.toString();
        target.files = QFileInfo::exists(written) || type != QTextDocument::ImageResource ? QStringList{written}
                                                                                          : pictureFiles(written);
        target.kind = target.files.isEmpty() ? Target::Nothing : Target::Files;
        return target;
    }
    if (!scheme.isEmpty() && scheme != QLatin1String("file"))
        return target; // Qt's document loads no other scheme
    // The document resolves a relative name against the working folder, as a file URL.
    const QString path = scheme.isEmpty() ? name.path(QUrl::FullyDecoded) : name.toLocalFile();
    if (isProgramResource(path)) {
        target.kind = Target::Program;
        target.program = path;
        return target;
    }
    if (QFileInfo::exists(path)) {
        target.files << path;
    } else if (type == QTextDocument::ImageResource) {
        // Given nothing, Qt's picture loader reads the name as written, suffixes tried as for any picture.
        target.files = pictureFiles(name.toString());
    }
    target.kind = target.files.isEmpty() ? Target::Nothing : Target::Files;
    return target;
}

// Judges a picture on its own and with those before it; empty when it may be decoded, with its pixels recorded
// under its identity (once, whatever names led to it).
QString pictureRefusal(const QByteArray &bytes, const QByteArray &identity, ResourceBudget *budget)
{
    QString error;
    qint64 pixels = 0;
    if (judgePictureSize(bytes, MaximumPicturePixels, &error, nullptr, &pixels) == PictureSize::Refused)
        return error;
    budget->pictures.insert(identity, pixels);
    if (budget->pixels() > MaximumShownPixels)
        return tooManyPixels(MaximumShownPixels);
    return QString();
}

// Reads a file that Qt would open and judges it; empty when it may be loaded, with its bytes and identity.
QString fileRefusal(const QString &path, int type, ResourceBudget *budget, QByteArray *bytes, QByteArray *identity)
{
    const QString tooMuch =
        translated("The files named hold more than %1 in all").arg(MTools::describeBound(MaximumNamedBytes));
    // Nothing more is read once the text has read its share.
    if (budget->bytes >= MaximumNamedBytes)
        return tooMuch;
    QString error;
    budget->files.insert(path);
    if (!MTools::readFileBounded(path, MTools::NamedResourceBound, bytes, &error, identity))
        return error;
    budget->bytes += bytes->size();
    if (budget->bytes > MaximumNamedBytes)
        return tooMuch;
    if (type == QTextDocument::ImageResource)
        return pictureRefusal(*bytes, *identity, budget);
    return QString();
}

// What a load asks of a picture: whether to decode it, and the document that keeps it.
struct Decoding
{
    bool decode = false;
    QTextDocument *keeper = nullptr;
    QString *why = nullptr;
};

// The picture for a document: the one the loaders already decoded under the identity, or the bytes decoded,
// when what the program keeps has room for it.
QVariant decodedPicture(const QByteArray &bytes, const QByteArray &identity, qint64 pixels, const Decoding &decoding)
{
    if (!decoding.decode)
        return placeholderPicture();
    QVariant picture = KeptPictures::sharedPicture(identity);
    if (decoding.keeper) {
        const QString refused = KeptPictures::refusalInDocument(decoding.keeper, {{identity, pixels}});
        if (!refused.isEmpty()) {
            if (decoding.why && decoding.why->isEmpty())
                *decoding.why = refused;
            return placeholderPicture();
        }
    }
    if (!picture.isValid()) {
        QImage image;
        decodePictureBounded(bytes, MaximumPicturePixels, &image);
        if (image.isNull())
            return placeholderPicture();
        picture = imageResource(std::move(image));
    }
    if (decoding.keeper && !KeptPictures::keepDecoded(decoding.keeper, identity, pixels, picture))
        return placeholderPicture();
    return picture;
}

// The value of loaded bytes for the document; a picture only when asked to decode, Qt's placeholder otherwise.
QVariant valueOf(int type, const QByteArray &bytes, const QByteArray &identity, const ResourceBudget &budget,
                 const Decoding &decoding)
{
    if (type == QTextDocument::ImageResource)
        return decodedPicture(bytes, identity, budget.pictures.value(identity), decoding);
    if (bytes.isEmpty())
        return standIn(type);
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes); // as Qt reads a sheet it loads itself
    return bytes;
}

// A resource compiled into the program (":/..."), never a file a user or a script names. It is not on the file
// system, so the bounded reader cannot open it; it is read within the same bound as a named file, and one past
// the bound is none.
QVariant programResource(int type, const QString &path, ResourceBudget *budget, const Decoding &decoding)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= MTools::NamedResourceBound) {
        bytes = file.read(MTools::NamedResourceBound + 1);
        if (bytes.size() > MTools::NamedResourceBound)
            bytes.clear();
    }
    if (type != QTextDocument::ImageResource)
        return valueOf(type, bytes, QByteArray(), *budget, Decoding());
    const QByteArray identity = path.toUtf8();
    qint64 pixels = 0;
    if (judgePictureSize(bytes, MaximumPicturePixels, nullptr, nullptr, &pixels) != PictureSize::Fits)
        return placeholderPicture();
    budget->pictures.insert(identity, pixels);
    return valueOf(type, bytes, identity, *budget, decoding);
}

QString refusalNaming(const QString &name, const QString &file, const QString &reason)
{
    if (file == name || file.isEmpty())
        return translated("\"%1\" cannot be loaded: %2").arg(name, reason);
    return translated("\"%1\" cannot be loaded, as Qt would read %2 for it: %3").arg(name, file, reason);
}

void collectUrls(const QVector<QCss::Declaration> &declarations, QStringList *urls)
{
    for (const QCss::Declaration &declaration : declarations) {
        for (const QCss::Value &value : qAsConst(declaration.d->values)) {
            if (value.type == QCss::Value::Uri)
                *urls << value.variant.toString();
        }
    }
}

// The index keeps no order: the text's own order names the first failing url.
void sortByPlace(QStringList *urls, const QString &styleSheet)
{
    QHash<QString, uint> places;
    for (const QString &url : qAsConst(*urls))
        places.insert(url, uint(styleSheet.indexOf(url)));
    std::stable_sort(urls->begin(), urls->end(),
                     [&places](const QString &a, const QString &b) { return places.value(a) < places.value(b); });
}

} // namespace

QStringList styleSheetUrls(const QString &styleSheet)
{
    QCss::Parser parser(styleSheet);
    QCss::StyleSheet sheet;
    if (!parser.parse(&sheet)) {
        parser.init(QStringLiteral("* {") + styleSheet + QLatin1Char('}'));
        parser.parse(&sheet);
    }
    QStringList urls;
    for (const QCss::StyleRule &rule : qAsConst(sheet.styleRules))
        collectUrls(rule.declarations, &urls);
    for (const QCss::StyleRule &rule : qAsConst(sheet.nameIndex))
        collectUrls(rule.declarations, &urls);
    for (const QCss::StyleRule &rule : qAsConst(sheet.idIndex))
        collectUrls(rule.declarations, &urls);
    for (const QCss::MediaRule &media : qAsConst(sheet.mediaRules)) {
        for (const QCss::StyleRule &rule : media.styleRules)
            collectUrls(rule.declarations, &urls);
    }
    for (const QCss::PageRule &page : qAsConst(sheet.pageRules))
        collectUrls(page.declarations, &urls);
    urls.removeDuplicates();
    sortByPlace(&urls, styleSheet);
    return urls;
}

qint64 ResourceBudget::pixels() const
{
    qint64 sum = 0;
    for (const qint64 each : pictures)
        sum += each;
    return sum;
}

QVariant placeholderPicture()
{
    return imageResource(placeholderImage());
}

QString tooManyPixels(qint64 bound)
{
    return translated("The pictures named take more than %1 million pixels in all").arg(bound / 1000000);
}

bool isProgramResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

QString atRatioName(const QString &name, int ratio)
{
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = name.size();
    else if (dot >= 2 && name.at(dot - 1) == QLatin1Char('9') && name.at(dot - 2) == QLatin1Char('.'))
        dot -= 2; // a nine-patch picture, "a.9.png", becomes "a@2x.9.png"
    return QString(name).insert(dot, QStringLiteral("@%1x").arg(ratio));
}

QStringList pictureFiles(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return {path};
    static const QList<QByteArray> suffixes = QImageReader::supportedImageFormats();
    QStringList files;
    for (const QByteArray &suffix : suffixes) {
        const QString file = path + QLatin1Char('.') + QString::fromLatin1(suffix);
        if (QFileInfo::exists(file))
            files << file;
    }
    return files;
}

QString pictureFileRefusal(const QString &path, ResourceBudget *budget)
{
    QByteArray bytes;
    QByteArray identity;
    return fileRefusal(path, QTextDocument::ImageResource, budget, &bytes, &identity);
}

QString pictureNameRefusal(const QString &name, ResourceBudget *budget)
{
    // A longer name opens no file; a name of the program's resources is no file a script names.
    if (name.isEmpty() || name.size() > MaximumOpenedNameLength || isProgramResource(name))
        return QString();
    QStringList files = pictureFiles(name);
    const QUrl url(name);
    const QString local = url.isLocalFile() ? url.toLocalFile() : QString();
    for (int ratio = 2; ratio <= HighestRatio; ++ratio) {
        for (const QString &named : {name, local}) {
            const QString atRatio = named.isEmpty() ? QString() : atRatioName(named, ratio);
            if (!atRatio.isEmpty() && QFileInfo::exists(atRatio))
                files << atRatio;
        }
    }
    for (const QString &file : qAsConst(files)) {
        if (budget->files.contains(file))
            continue;
        QByteArray bytes;
        QByteArray identity;
        const QString reason = fileRefusal(file, QTextDocument::ImageResource, budget, &bytes, &identity);
        if (!reason.isEmpty())
            return refusalNaming(name, file == name ? QString() : file, reason);
    }
    return QString();
}

QVariant loadResource(int type, const QUrl &name, ResourcePurpose purpose, bool decode, ResourceBudget *budget,
                      QString *why, QTextDocument *keeper)
{
    const Target target = targetOf(type, name, purpose);
    const Decoding decoding{decode, keeper, why};
    switch (target.kind) {
    case Target::Nothing:
        return standIn(type);
    case Target::Refused:
        *why = translated("A picture in the text cannot be loaded: %1").arg(target.refusal);
        return standIn(type);
    case Target::Program:
        return programResource(type, target.program, budget, decoding);
    case Target::Data: {
        const QByteArray identity =
            "data:" + QCryptographicHash::hash(target.data, QCryptographicHash::Sha1).toHex();
        const QString reason =
            type == QTextDocument::ImageResource ? pictureRefusal(target.data, identity, budget) : QString();
        if (!reason.isEmpty()) {
            *why = translated("A picture in the text cannot be loaded: %1").arg(reason);
            return standIn(type);
        }
        return valueOf(type, target.data, identity, *budget, decoding);
    }
    case Target::Files:
        break;
    }
    QVariant value;
    for (const QString &file : target.files) {
        QByteArray bytes;
        QByteArray identity;
        const QString reason = fileRefusal(file, type, budget, &bytes, &identity);
        if (reason.isEmpty() && !value.isValid())
            value = valueOf(type, bytes, identity, *budget, decoding);
        if (!reason.isEmpty() && why->isEmpty()) {
            const QString written = name.toString();
            *why = refusalNaming(written, file == written ? QString() : file, reason);
        }
        if (value.isValid() && purpose == ResourcePurpose::Load)
            break;
    }
    return value.isValid() ? value : standIn(type);
}

} // namespace MGraphX
