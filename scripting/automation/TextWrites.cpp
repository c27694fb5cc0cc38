#include "scripting/automation/TextWrites.h"

#include "MGraphX/KeptPictures.h"
#include "MGraphX/OutsideResources.h"
#include "scripting/engine/ScriptBounds.h"

#include <QLabel>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPair>
#include <QPlainTextEdit>
#include <QScriptEngine>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace QMMistlark {

namespace {

// How an object reads a text it is given through a member. ByTextFormat: as its textFormat says now.
enum class Reading { Plain, Html, Markdown, HtmlOrMarkdown, ByTextFormat, WidgetStyleSheet, DocumentStyleSheet };

// The members whose text is shown as a title, a status message or a line of the output pane: cut beyond
// ShownTextBound, as printed text is (laying out 50 MB of it took minutes).
const char *const s_shownMembers[] = {
    "windowTitle",   "setWindowTitle",  "changeWindowTitle", "slotChangeWindowTitle",
    "showMessage",   "displayError",    "displayWarning",
};

bool isShownMember(const QString &member)
{
    for (const char *name : s_shownMembers) {
        if (member == QLatin1String(name))
            return true;
    }
    return false;
}

Reading findReading(const QObject *object, const QString &member)
{
    if (member.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive))
        return qobject_cast<const QTextDocument *>(object) ? Reading::DocumentStyleSheet : Reading::WidgetStyleSheet;
    if (member.contains(QLatin1String("plaintext"), Qt::CaseInsensitive))
        return Reading::Plain;
    if (member.contains(QLatin1String("markdown"), Qt::CaseInsensitive))
        return Reading::Markdown;
    if (object->metaObject()->indexOfProperty("textFormat") >= 0)
        return Reading::ByTextFormat;
    return Reading::Html;
}

template <typename Key, typename Value>
Value cached(QHash<Key, Value> *cache, const Key &key, const std::function<Value()> &find)
{
    const auto known = cache->constFind(key);
    if (known != cache->constEnd())
        return known.value();
    // Names a script makes up in a loop would otherwise pile up here.
    if (cache->size() >= 4096)
        cache->clear();
    const Value value = find();
    cache->insert(key, value);
    return value;
}

// The object's text format now, read through the meta-object call: QObject::property() looks the enum's type up by
// name on every read, which cost a script's setText in a loop as much as the rest of the call.
int textFormatOf(QObject *object)
{
    static QHash<const QMetaObject *, int> indexes;
    const QMetaObject *meta = object->metaObject();
    const int index = cached<const QMetaObject *, int>(&indexes, meta,
                                                       [meta] { return meta->indexOfProperty("textFormat"); });
    int format = Qt::AutoText;
    void *arguments[] = {&format};
    if (index >= 0)
        QMetaObject::metacall(object, QMetaObject::ReadProperty, index, arguments);
    return format;
}

// An object with a text format guesses rich text in any but Markdown (Qt::AutoText never reads Markdown); told to
// read Markdown, the text of that format's member is Markdown, and a text of another member (a message box's
// informative text) still rich text where it guesses.
Reading readingNow(QObject *object, Reading reading)
{
    if (reading != Reading::ByTextFormat)
        return reading;
    return textFormatOf(object) == Qt::MarkdownText ? Reading::HtmlOrMarkdown : Reading::Html;
}

// Known once per class and member: a script writes the same member of the same class in loops.
Reading readingOf(const QObject *object, const QString &member)
{
    static QHash<QPair<const QMetaObject *, QString>, Reading> known;
    return cached<QPair<const QMetaObject *, QString>, Reading>(&known, qMakePair(object->metaObject(), member),
                                                                [&] { return findReading(object, member); });
}

// The text document in which the object shows its text, where it has one.
QTextDocument *documentOf(QObject *object)
{
    if (auto *document = qobject_cast<QTextDocument *>(object))
        return document;
    if (auto *edit = qobject_cast<QTextEdit *>(object))
        return edit->document();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(object))
        return edit->document();
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->findChild<QTextDocument *>();
    return nullptr;
}

bool showsDocument(const QObject *object)
{
    return qobject_cast<const QTextDocument *>(object) || qobject_cast<const QTextEdit *>(object)
        || qobject_cast<const QPlainTextEdit *>(object) || qobject_cast<const QLabel *>(object);
}

bool isPlainLine(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\n') || c == QLatin1Char('!'))
            return false;
    }
    return true;
}

void merge(TextCheck *check, const MGraphX::TextJudgement &judgement)
{
    if (check->refusal.isEmpty())
        check->refusal = judgement.refusal;
    for (auto picture = judgement.pictures.cbegin(); picture != judgement.pictures.cend(); ++picture)
        check->pictures.insert(picture.key(), picture.value());
}

// Judges one text as the object reads it through the member, into the check.
void judge(QObject *object, const QString &member, const QString &text, TextCheck *check)
{
    const Reading reading = readingNow(object, readingOf(object, member));
    if (reading == Reading::Plain)
        return;
    if (reading == Reading::WidgetStyleSheet) {
        check->holder = TextCheck::Holder::StyleSheet;
        if (text.size() > StyleSheetTextBound) {
            check->refusal = QStringLiteral("A style sheet of %1 characters is too long: at most %2")
                                 .arg(text.size())
                                 .arg(StyleSheetTextBound);
            return;
        }
        QHash<QByteArray, qint64> pictures;
        const QString refusal = MGraphX::styleSheetRefusal(text, &pictures);
        merge(check, {refusal, pictures});
        // Qt decodes the sheet's pictures for each widget it styles, once more when the widget is shown.
        if (object->isWidgetType())
            check->copies = 2 * (1 + object->findChildren<QWidget *>().size());
        return;
    }
    check->holder = TextCheck::Holder::Document;
    QTextDocument *document = documentOf(object);
    // A line without a tag, a quote or a picture is shown as it stands in HTML, unless the document styles even
    // that: the most common text of all goes without a parse. Markdown needs none of them to nest or to name.
    if (reading == Reading::Html && isPlainLine(text) && (!document || document->defaultStyleSheet().isEmpty()))
        return;
    const MGraphX::TextContext context = MGraphX::TextContext::of(document);
    if (reading == Reading::DocumentStyleSheet) {
        merge(check, MGraphX::judgeDocumentStyleSheet(text, context));
        return;
    }
    if (reading != Reading::Markdown)
        merge(check, MGraphX::judgeText(text, MGraphX::TextFormat::Html, context));
    if (reading == Reading::Markdown || reading == Reading::HtmlOrMarkdown)
        merge(check, MGraphX::judgeText(text, MGraphX::TextFormat::Markdown, context));
}

// The member whose text the object holds: a setter's text is its property's ("setWhatsThis": "whatsThis").
QString heldMember(const QString &member)
{
    if (member.size() > 3 && member.startsWith(QLatin1String("set")) && member.at(3).isUpper())
        return member.at(3).toLower() + member.mid(4);
    return member;
}

// What the program would keep with the pictures of the check besides what it keeps. An object that shows the
// text in a document of its own, which the loaders do not reach (What's This, a message box's labels), keeps
// them while it holds the text.
void judgeKept(QObject *object, const QString &member, TextCheck *check)
{
    if (!check->refusal.isEmpty() || check->pictures.isEmpty())
        return;
    if (check->holder == TextCheck::Holder::StyleSheet)
        check->refusal = MGraphX::KeptPictures::refusalInStyleSheet(object, check->pictures, check->copies);
    else if (showsDocument(object))
        check->refusal = MGraphX::KeptPictures::refusalInDocument(documentOf(object), check->pictures);
    else
        check->refusal = MGraphX::KeptPictures::refusalForText(object, heldMember(member), check->pictures);
}

// The text a value becomes once, as the engine would turn it into a QString; a number or a truth value holds no
// markup and goes as it is. False when turning it threw: the exception is the script's.
bool textOf(const QScriptValue &value, QString *text)
{
    if (!value.isString() && !value.isObject())
        return false;
    *text = value.toString();
    QScriptEngine *engine = value.engine();
    return !engine || !engine->hasUncaughtException();
}

// The places where some form of the method takes a text.
QVector<int> textPlaces(const QMetaObject *meta, const QString &method)
{
    static QHash<QPair<const QMetaObject *, QString>, QVector<int>> known;
    return cached<QPair<const QMetaObject *, QString>, QVector<int>>(&known, qMakePair(meta, method), [&] {
        QVector<int> places;
        const QByteArray name = method.toLatin1();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod candidate = meta->method(i);
            if (candidate.access() == QMetaMethod::Private || candidate.name() != name)
                continue;
            for (int place = 0; place < candidate.parameterCount(); ++place) {
                if (candidate.parameterType(place) == QMetaType::QString && !places.contains(place))
                    places << place;
            }
        }
        return places;
    });
}

} // namespace

bool isTextProperty(const QObject *object, const QString &property)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(property.toLatin1().constData());
    if (index < 0)
        return false;
    const QMetaProperty found = meta->property(index);
    return found.userType() == QMetaType::QString || qstrcmp(found.typeName(), "Qt::TextFormat") == 0;
}

bool takesText(const QMetaObject *meta, const QString &method)
{
    return !textPlaces(meta, method).isEmpty();
}

TextCheck checkTextWrite(QObject *object, const QString &property, const QScriptValue &value, QScriptValue *written)
{
    TextCheck check;
    *written = value;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(property.toLatin1().constData());
    if (index < 0)
        return check;
    const QMetaProperty metaProperty = meta->property(index);
    // A label told to read the text it has in another format reads it anew.
    if (qstrcmp(metaProperty.typeName(), "Qt::TextFormat") == 0) {
        const int format =
            value.isString() ? metaProperty.enumerator().keyToValue(value.toString().toLatin1()) : value.toInt32();
        const QString text = object->property("text").toString();
        const MGraphX::TextContext context = MGraphX::TextContext::of(documentOf(object));
        check.holder = TextCheck::Holder::Document;
        if (format == Qt::MarkdownText)
            merge(&check, MGraphX::judgeText(text, MGraphX::TextFormat::Markdown, context));
        else if (format == Qt::RichText || format == Qt::AutoText)
            merge(&check, MGraphX::judgeText(text, MGraphX::TextFormat::Html, context));
        check.member = QStringLiteral("text");
        judgeKept(object, check.member, &check);
        return check;
    }
    if (metaProperty.userType() != QMetaType::QString)
        return check;
    QString text;
    if (!textOf(value, &text)) {
        check.threw = value.engine() && value.engine()->hasUncaughtException();
        return check;
    }
    if (isShownMember(property))
        text = shownText(text);
    *written = QScriptValue(text);
    judge(object, property, text, &check);
    check.member = property;
    judgeKept(object, property, &check);
    return check;
}

TextCheck checkTextCall(QObject *object, const QString &method, const QScriptValueList &arguments,
                        QScriptValueList *passed)
{
    TextCheck check;
    *passed = arguments;
    const QVector<int> places = textPlaces(object->metaObject(), method);
    for (const int place : places) {
        if (place >= arguments.size())
            continue;
        QString text;
        if (!textOf(arguments.at(place), &text)) {
            QScriptEngine *engine = arguments.at(place).engine();
            if (engine && engine->hasUncaughtException()) {
                check.threw = true;
                return check;
            }
            continue;
        }
        if (isShownMember(method))
            text = shownText(text);
        (*passed)[place] = QScriptValue(text);
        judge(object, method, text, &check);
        if (!check.refusal.isEmpty())
            return check;
    }
    check.member = method;
    judgeKept(object, method, &check);
    return check;
}

void prepareShownText(QObject *object, const TextCheck &check)
{
    if (check.holder != TextCheck::Holder::Document)
        return;
    if (QTextDocument *document = documentOf(object))
        MGraphX::bindDocumentResources(document);
}

void keepShownText(QObject *object, const TextCheck &check)
{
    if (check.holder == TextCheck::Holder::StyleSheet) {
        MGraphX::KeptPictures::keepInStyleSheet(object, check.pictures, check.copies);
        return;
    }
    if (check.holder != TextCheck::Holder::Document)
        return;
    if (!showsDocument(object)) {
        MGraphX::KeptPictures::keepForText(object, heldMember(check.member), check.pictures);
        return;
    }
    QTextDocument *document = documentOf(object);
    if (!document)
        return;
    MGraphX::bindDocumentResources(document);
    if (!check.pictures.isEmpty())
        MGraphX::KeptPictures::keepInDocument(document, check.pictures);
}

} // namespace QMMistlark
