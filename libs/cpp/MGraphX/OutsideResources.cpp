#include "MGraphX/OutsideResources.h"

#include "MGraphX/KeptPictures.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <new>

namespace MGraphX {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MGraphX::OutsideResources", text);
}

// Answers the resources of a document that its owner does not answer: a document asks its parent before it
// would open a file itself, so the loader stands between the document and its owner.
class DocumentResourceLoader : public QObject
{
    Q_OBJECT

public:
    // The document may still be in construction: it is only held, and looked at once it asks.
    DocumentResourceLoader(QObject *owner, QObject *document)
        : QObject(owner)
        , m_document(document)
    {
    }

    Q_INVOKABLE QVariant loadResource(int type, const QUrl &name)
    {
        // A text edit's own loader first, as the document would have asked it.
        if (QObject *owner = parent()) {
            const QMetaObject *meta = owner->metaObject();
            const int index = meta->indexOfMethod("loadResource(int,QUrl)");
            QVariant answered;
            if (index >= 0
                && meta->method(index).invoke(owner, Qt::DirectConnection, Q_RETURN_ARG(QVariant, answered),
                                              Q_ARG(int, type), Q_ARG(QUrl, name))
                && !answered.isNull())
                return answered;
        }
        auto *document = qobject_cast<QTextDocument *>(m_document.data());
        // Each content of the document may name so many files and bytes, and show so many pixels.
        if (document && document->rootFrame() != m_content) {
            m_content = document->rootFrame();
            m_budget = ResourceBudget();
        }
        const QVariant refused = type == QTextDocument::ImageResource ? placeholderPicture() : QVariant(QString());
        if (++m_budget.names > MaximumNamedFiles)
            return refused;
        QString unused;
        try {
            return MGraphX::loadResource(type, name, ResourcePurpose::Load, true, &m_budget, &unused, document);
        } catch (const std::bad_alloc &) {
            return refused;
        }
    }

private:
    QPointer<QObject> m_document;
    QPointer<QTextFrame> m_content;
    ResourceBudget m_budget;
};

void bind(QObject *document, QObject *owner)
{
    document->setParent(new DocumentResourceLoader(owner, document));
}

// Binds the document of each tool tip's text as Qt makes it, before the tip lays out its text: the tip label
// makes a text control, whose first child is its document.
class ToolTipBinder : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ChildAdded)
            return false;
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (m_control && watched == m_control) {
            m_control = nullptr;
            bind(child, watched);
        } else if (!child->isWidgetType() && watched->inherits("QTipLabel")) {
            m_control = child;
        }
        return false;
    }

private:
    QPointer<QObject> m_control; // a tip's text control in construction, until its document comes
};

} // namespace

QString styleSheetRefusal(const QString &styleSheet, QHash<QByteArray, qint64> *pictures)
{
    // The application reads a sheet that begins so from the file it names, with a plain QFile.
    if (styleSheet.startsWith(QLatin1String("file:///")))
        return translated("A style sheet that begins with file:/// names a file, which would be read without a "
                          "bound: open the file and apply its text instead");
    if (styleSheet.size() > MaximumRichTextLength)
        return translated("The style sheet has %1 characters, more than the %2 it may have")
            .arg(styleSheet.size())
            .arg(MaximumRichTextLength);
    try {
        const QStringList urls = styleSheetUrls(styleSheet);
        if (urls.size() > MaximumNamedFiles)
            return translated("The style sheet names more than %1 files").arg(MaximumNamedFiles);
        ResourceBudget budget;
        for (const QString &url : urls) {
            if (isProgramResource(url))
                continue;
            // Qt reads the file of the screen's ratio where there is one, and the name with a suffix where the
            // name itself is missing.
            QStringList files;
            for (int ratio = HighestRatio; ratio >= 2; --ratio) {
                const QString atRatio = atRatioName(url, ratio);
                if (QFileInfo::exists(atRatio))
                    files << atRatio;
            }
            files << pictureFiles(url);
            for (const QString &file : qAsConst(files)) {
                const QString reason = pictureFileRefusal(file, &budget);
                if (reason.isEmpty())
                    continue;
                if (file == url)
                    return translated("url(%1) cannot be used: %2").arg(url, reason);
                return translated("url(%1) cannot be used, as Qt would read %2 for it: %3").arg(url, file, reason);
            }
        }
        if (pictures)
            *pictures = budget.pictures;
    } catch (const std::bad_alloc &) {
        return translated("Judging the style sheet took more memory than there is");
    }
    return QString();
}

QString richTextRefusal(const QString &text)
{
    return judgeText(text, TextFormat::Html).refusal;
}

QString markdownRefusal(const QString &markdown)
{
    return judgeText(markdown, TextFormat::Markdown).refusal;
}

QVariant loadTextResource(int type, const QUrl &name, QTextDocument *keeper)
{
    ResourceBudget budget;
    QString unused;
    try {
        return loadResource(type, name, ResourcePurpose::Load, true, &budget, &unused, keeper);
    } catch (const std::bad_alloc &) {
        return type == QTextDocument::ImageResource ? placeholderPicture() : QVariant(QString());
    }
}

void bindDocumentResources(QTextDocument *document)
{
    if (!document || !document->parent() || qobject_cast<DocumentResourceLoader *>(document->parent()))
        return;
    bind(document, document->parent());
}

void boundLabelResources(QLabel *label)
{
    if (label)
        bindDocumentResources(label->findChild<QTextDocument *>());
}

void boundToolTipResources()
{
    static QPointer<ToolTipBinder> binder;
    if (binder || !qApp)
        return;
    binder = new ToolTipBinder(qApp);
    qApp->installEventFilter(binder);
}

} // namespace MGraphX

#include "OutsideResources.moc"
