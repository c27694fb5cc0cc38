#include "MGraphX/RichTextJudge.h"

#include "MGraphX/LayoutCost.h"
#include "MGraphX/MarkdownReading.h"
#include "MGraphX/PictureReading.h"
#include "MGraphX/ResourceLoading.h"
#include "MGraphX/RichTextScan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPen>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVector>

#include <new>

namespace MGraphX {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MGraphX::OutsideResources", text);
}

QString outOfMemory()
{
    return translated("Judging the text took more memory than there is");
}

// The names of the pictures a document shows, as Qt's parser made them: pictures and backgrounds of any format.
struct Pictures
{
    QStringList images;      // the names of picture characters
    QStringList backgrounds; // background-image of blocks, frames, cells and characters
    int shown = 0;           // picture characters
};

Pictures picturesOf(const QTextDocument &document)
{
    Pictures found;
    QSet<QString> seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            ++found.shown;
            const QString name = format.toImageFormat().name();
            if (!seen.contains(name)) {
                seen.insert(name);
                found.images << name;
            }
        }
    }
    const QVector<QTextFormat> formats = document.allFormats();
    for (const QTextFormat &format : formats) {
        const QString name = format.stringProperty(QTextFormat::BackgroundImageUrl);
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            found.backgrounds << name;
        }
    }
    return found;
}

// The name as Qt's picture handler asks the document for it.
QUrl urlOfImageName(const QString &name)
{
    return QUrl(name.startsWith(QLatin1String(":/")) ? QStringLiteral("qrc") + name : name);
}

// Properties that hold a count or an identity rather than a length, and those that hold a font's size.
bool isCountOrIdentity(int property)
{
    return property == QTextFormat::ObjectIndex || property == QTextFormat::ObjectType
        || property == QTextFormat::FontWeight || property == QTextFormat::FontStretch
        || property == QTextFormat::TableColumns || property == QTextFormat::TableHeaderRowCount
        || property == QTextFormat::TableCellRowSpan || property == QTextFormat::TableCellColumnSpan
        || property == QTextFormat::HeadingLevel || property == QTextFormat::BlockQuoteLevel
        || property == QTextFormat::ListStyle || property == QTextFormat::LayoutDirection
        || property == QTextFormat::ImageQuality || property >= QTextFormat::UserProperty;
}

bool isFontSize(int property)
{
    return property == QTextFormat::FontPointSize || property == QTextFormat::FontPixelSize;
}

// The largest magnitude among the lengths a value holds, whatever its type; 0 for a value that holds none.
qreal largestLength(const QVariant &value)
{
    const int type = value.userType();
    if (type == qMetaTypeId<QTextLength>())
        return qAbs(value.value<QTextLength>().rawValue());
    if (type == qMetaTypeId<QVector<QTextLength>>()) {
        qreal largest = 0;
        for (const QTextLength &length : value.value<QVector<QTextLength>>())
            largest = qMax(largest, qAbs(length.rawValue()));
        return largest;
    }
    if (type == QMetaType::QPen)
        return qAbs(value.value<QPen>().widthF());
    if (type == QMetaType::QVariantList) {
        qreal largest = 0;
        for (const QVariant &each : value.toList())
            largest = qMax(largest, largestLength(each));
        return largest;
    }
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return qAbs(value.toReal());
    default:
        return 0;
    }
}

// Empty while every length and font of every format lies within the bounds. Qt lays out whatever a text asks
// for: a margin or a border of millions of pixels keeps the layout spinning for minutes.
QString geometryRefusal(const QTextDocument &document)
{
    const QVector<QTextFormat> formats = document.allFormats();
    const qreal indentWidth = qMax<qreal>(1, document.indentWidth());
    for (const QTextFormat &format : formats) {
        const QMap<int, QVariant> properties = format.properties();
        for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
            if (isCountOrIdentity(property.key()))
                continue;
            if (isFontSize(property.key())) {
                const qreal size = largestLength(property.value());
                if (!(size <= MaximumFontSize))
                    return translated("The text asks for a font of %1, larger than the %2 it may")
                        .arg(size, 0, 'g', 12)
                        .arg(MaximumFontSize, 0, 'f', 0);
                continue;
            }
            // An indent counts in steps of the document's indent width.
            const bool indent = property.key() == QTextFormat::BlockIndent || property.key() == QTextFormat::ListIndent;
            const qreal length = largestLength(property.value()) * (indent ? indentWidth : 1);
            if (!(length <= MaximumTextLength))
                return translated("The text asks for a length of %1 pixels, more than the %2 it may")
                    .arg(length, 0, 'g', 12)
                    .arg(MaximumTextLength, 0, 'f', 0);
        }
    }
    return QString();
}

QString tooDeep()
{
    return translated("The text puts tables, lists or quotes more than %1 deep inside each other").arg(MaximumNesting);
}

// Empty while tables, lists and quotes nest within MaximumNesting.
QString structureRefusal(const QTextDocument &document)
{
    QVector<QPair<QTextFrame *, int>> frames{{document.rootFrame(), 0}};
    while (!frames.isEmpty()) {
        const auto place = frames.takeLast();
        for (QTextFrame *child : place.first->childFrames()) {
            const int tables = place.second + (qobject_cast<QTextTable *>(child) ? 1 : 0);
            if (tables > MaximumNesting)
                return tooDeep();
            frames.append({child, tables});
        }
    }
    const QVector<QTextFormat> formats = document.allFormats();
    for (const QTextFormat &format : formats) {
        if (format.isListFormat() && format.toListFormat().indent() > MaximumNesting)
            return tooDeep();
        if (format.isBlockFormat() && format.intProperty(QTextFormat::BlockQuoteLevel) > MaximumNesting)
            return tooDeep();
    }
    return QString();
}

// A document that takes a text as the receiver would and judges every resource it asks for, loading none. The
// pictures are asked for as Qt's picture handler asks, for every ratio whose file exists; nothing is laid out,
// so a picture whose size the text gives is asked for too.
class ResourceProbe : public QTextDocument
{
public:
    explicit ResourceProbe(const TextContext &context)
    {
        setUndoRedoEnabled(false);
        setDefaultStyleSheet(context.defaultStyleSheet);
        setBaseUrl(context.baseUrl);
        setIndentWidth(context.indentWidth);
    }

    // Markdown may hold HTML, whose resources Qt's document asks for as it parses: they come here too. Qt's
    // Markdown reader makes the same document in an edit block, where it lays out nothing per piece.
    void take(const QString &text, TextFormat format)
    {
        if (format == TextFormat::Markdown) {
            QTextCursor edit(this);
            edit.beginEditBlock();
            setMarkdown(text);
            edit.endEditBlock();
        } else {
            setHtml(text);
        }
    }

    void askFor(const Pictures &pictures)
    {
        for (const QString &name : pictures.images) {
            resource(ImageResource, urlOfImageName(name));
            for (int ratio = 2; ratio <= HighestRatio; ++ratio) {
                const QString atRatio = atRatioName(name, ratio);
                if (QFileInfo::exists(atRatio))
                    resource(ImageResource, urlOfImageName(atRatio));
            }
            // A document without a loader of its own (What's This, a message box's second label) gives Qt's
            // picture handler nothing for a name whose decoded file is missing: it opens the name as it stands.
            note(pictureNameRefusal(name, &m_budget));
        }
        for (const QString &name : pictures.backgrounds)
            resource(ImageResource, QUrl(name));
    }

    void note(const QString &refusal)
    {
        if (m_refusal.isEmpty())
            m_refusal = refusal;
    }

    QString refusal() const { return m_refusal; }
    QHash<QByteArray, qint64> pictures() const { return m_budget.pictures; }

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant value;
        if (++m_budget.names > MaximumNamedFiles) {
            note(translated("The text names more than %1 files").arg(MaximumNamedFiles));
            value = type == ImageResource ? placeholderPicture() : QVariant(QString());
        } else {
            QString why;
            value = MGraphX::loadResource(type, name, ResourcePurpose::Judge, false, &m_budget, &why);
            note(why);
        }
        // Kept, so that each name is judged once.
        addResource(type, name, value);
        return value;
    }

private:
    ResourceBudget m_budget;
    QString m_refusal;
};

TextJudgement judged(const QString &text, TextFormat format, const TextContext &context)
{
    TextJudgement judgement;
    const MarkupScan scan = format == TextFormat::Markdown ? scanMarkdown(text) : scanHtml(text);
    if (!scan.refusal.isEmpty()) {
        judgement.refusal = scan.refusal;
        return judgement;
    }
    qint64 reading = 0;
    if (format == TextFormat::Markdown) {
        const MarkdownReading walk = readingOfMarkdown(text);
        judgement.refusal = walk.refusal;
        if (!judgement.refusal.isEmpty())
            return judgement;
        reading = walk.cost;
    }
    ResourceProbe probe(context);
    probe.take(text, format);
    const Pictures pictures = picturesOf(probe);
    if (pictures.shown > MaximumShownPictures) {
        judgement.refusal = translated("The text shows more than %1 pictures").arg(MaximumShownPictures);
        return judgement;
    }
    probe.note(structureRefusal(probe));
    if (probe.refusal().isEmpty()) {
        const qint64 cost = reading + layoutCost(probe, context.wholeLayouts);
        if (cost > ShowingBudget)
            probe.note(tooCostly(cost));
    }
    probe.note(geometryRefusal(probe));
    if (probe.refusal().isEmpty())
        probe.askFor(pictures);
    judgement.refusal = probe.refusal();
    judgement.pictures = probe.pictures();
    return judgement;
}

} // namespace

TextContext TextContext::of(const QTextDocument *document)
{
    TextContext context;
    if (document) {
        context.defaultStyleSheet = document->defaultStyleSheet();
        context.baseUrl = document->baseUrl();
        context.indentWidth = document->indentWidth();
        // A text edit's document belongs to its control, which belongs to the edit.
        for (const QObject *owner = document->parent(); owner; owner = owner->parent()) {
            if (owner->inherits("QTextEdit")) {
                context.wholeLayouts = TextEditLayouts;
                break;
            }
            if (owner->isWidgetType())
                break;
        }
    }
    return context;
}

TextJudgement judgeText(const QString &text, TextFormat format, const TextContext &context)
{
    // A text without a tag is taken as it stands, unless the receiver's sheet styles even that. Markdown needs no
    // tag for anything: a single line may open lists thousands deep.
    if (format == TextFormat::Html && !text.contains(QLatin1Char('<')) && context.defaultStyleSheet.isEmpty())
        return TextJudgement();
    try {
        return judged(text, format, context);
    } catch (const std::bad_alloc &) {
        TextJudgement judgement;
        judgement.refusal = outOfMemory();
        return judgement;
    }
}

TextJudgement judgeDocumentStyleSheet(const QString &styleSheet, const TextContext &context)
{
    TextJudgement judgement;
    if (styleSheet.size() > MaximumRichTextLength) {
        judgement.refusal = translated("The style sheet has %1 characters, more than the %2 it may have")
                                .arg(styleSheet.size())
                                .arg(MaximumRichTextLength);
        return judgement;
    }
    try {
        ResourceBudget budget;
        const QStringList urls = styleSheetUrls(styleSheet);
        if (urls.size() > MaximumNamedFiles) {
            judgement.refusal = translated("The style sheet names more than %1 files").arg(MaximumNamedFiles);
            return judgement;
        }
        for (const QString &url : urls) {
            QString why;
            const QUrl name = context.baseUrl.resolved(QUrl(url));
            MGraphX::loadResource(QTextDocument::ImageResource, name, ResourcePurpose::Judge, false, &budget, &why);
            if (!why.isEmpty()) {
                judgement.refusal = why;
                return judgement;
            }
        }
        judgement.pictures = budget.pictures;
    } catch (const std::bad_alloc &) {
        judgement.refusal = outOfMemory();
    }
    return judgement;
}

} // namespace MGraphX
