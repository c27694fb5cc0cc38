#include "vCard/vCard.h"

#include "MTools/FileReading.h"
#include "MTools/FileWriting.h"
#include "MTools/TextEncoding.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>

vCard::vCard(const QList<vCardProperty> &properties) : m_properties(properties)
{
}

vCard::~vCard() = default;

void vCard::addProperty(const vCardProperty &property)
{
    m_properties << property;
}

void vCard::addProperties(const QList<vCardProperty> &properties)
{
    m_properties << properties;
}

bool vCard::contains(const vCardProperty &property) const
{
    return m_properties.contains(property);
}

int vCard::indexOf(const QString &name, const QList<vCardParam> &params, bool strict) const
{
    for (int i = 0; i < m_properties.size(); ++i) {
        const vCardProperty &candidate = m_properties.at(i);
        if (candidate.name() != name)
            continue;
        const QList<vCardParam> own = candidate.params();
        const bool matches = strict ? own == params
                                    : std::all_of(params.cbegin(), params.cend(),
                                                  [&own](const vCardParam &param) { return own.contains(param); });
        if (matches)
            return i;
    }
    return -1;
}

bool vCard::contains(const QString &name, const QList<vCardParam> &params, bool strict) const
{
    return indexOf(name, params, strict) >= 0;
}

vCardProperty vCard::property(const QString &name, const QList<vCardParam> &params, bool strict) const
{
    const int index = indexOf(name, params, strict);
    return index >= 0 ? m_properties.at(index) : vCardProperty();
}

bool vCard::isValid() const
{
    return !m_properties.isEmpty()
           && std::all_of(m_properties.cbegin(), m_properties.cend(),
                          [](const vCardProperty &property) { return property.isValid(); });
}

QByteArray vCard::toByteArray(int version) const
{
    if (version != Version21 && version != Version30)
        return QByteArray();
    // Joined as bytes: a zero byte of a 3.0 value is written, not taken for the end of the line.
    QByteArray text = "BEGIN:VCARD\n";
    const vCardProperty versionLine(QStringLiteral("VERSION"),
                                    QStringList{version == Version21 ? QStringLiteral("2.1") : QStringLiteral("3.0")});
    text += versionLine.toByteArray(version);
    for (const vCardProperty &property : m_properties) {
        text += '\n';
        text += property.toByteArray(version);
    }
    text += "\nEND:VCARD";
    return text;
}

namespace {

// A text that UTF-8 cannot hold whole: a surrogate without its pair would be written as "?".
QString unheldIn(const QString &text)
{
    const int unheld = MTools::firstUnheldCharacter(text, MTools::TextEncoding::Utf8);
    return unheld < 0 ? QString() : MTools::describeCharacter(text, unheld);
}

} // namespace

bool vCard::saveToFile(const QString &path, QString *error) const
{
    for (const vCardProperty &property : m_properties) {
        QStringList texts = property.values();
        texts << property.name();
        for (const vCardParam &param : property.params())
            texts << param.value();
        for (const QString &text : qAsConst(texts)) {
            const QString unheld = unheldIn(text);
            if (!unheld.isEmpty()) {
                return MTools::refuseSave(path,
                                          QCoreApplication::translate("vCard", "The property %1 holds %2, half of a "
                                                                               "character that UTF-8 cannot hold")
                                              .arg(property.name(), unheld),
                                          error);
            }
        }
    }
    return MTools::writeReadableFileSafely(path, toByteArray(Version21), MTools::SmallFileBound, error);
}

namespace {

// Whether the text before the colon names QUOTED-PRINTABLE, in any case, looked at without copying it.
bool namesQuotedPrintable(const QByteArray &line, int colon)
{
    static const char name[] = "QUOTED-PRINTABLE";
    const int length = int(sizeof name - 1);
    for (int i = 0; i + length <= colon; ++i) {
        if ((line.at(i) == 'Q' || line.at(i) == 'q') && qstrnicmp(line.constData() + i, name, uint(length)) == 0)
            return true;
    }
    return false;
}

// The line with white space trimmed and runs of it made one space; the line itself, not a copy, when it has none.
QByteArray simplifiedLine(const QByteArray &line)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    bool simple = line.isEmpty() || (!isSpace(line.at(0)) && !isSpace(line.at(line.size() - 1)));
    for (int i = 0; simple && i < line.size(); ++i) {
        const char c = line.at(i);
        simple = !isSpace(c) || (c == ' ' && !isSpace(line.at(i + 1)));
    }
    return simple ? line : line.simplified();
}

// Looks at the line without copying it: the line may be a long value unfolded so far, asked again at every line.
bool endsWithSoftBreak(const QByteArray &line)
{
    int end = line.size();
    if (end > 0 && line.at(end - 1) == '\r')
        --end;
    if (end == 0 || line.at(end - 1) != '=')
        return false;
    // Only a quoted-printable value has soft line breaks: look at the parameters before the first ":".
    const int colon = line.indexOf(':');
    return colon > 0 && colon < end && namesQuotedPrintable(line, colon);
}

bool isFrameLine(const QByteArray &line)
{
    const QByteArray simplified = line.simplified();
    return simplified == "END:VCARD" || simplified == "BEGIN:VCARD";
}

void chopCarriageReturn(QByteArray &line)
{
    if (line.endsWith('\r'))
        line.chop(1);
}

// Hands each line of the text to take, its folded lines (a line that begins with a space or tab continues the one
// before) and the soft line breaks of quoted-printable values joined. PHOTO continuations are trimmed, which removes
// the indentation of base64 data. Line by line, so that the text is not held a second time as a list of its lines.
// Stops when take returns false.
template <typename Take>
void forEachUnfoldedLine(const QByteArray &text, Take take)
{
    QByteArray line;
    bool haveLine = false;
    bool softBreak = false;
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray raw = QByteArray::fromRawData(text.constData() + start, end - start);
        start = end + 1;
        const bool folded = haveLine && (raw.startsWith(' ') || raw.startsWith('\t'));
        // A stray "=" at the end of a card's last value must not swallow the line that ends the card.
        if (softBreak && !isFrameLine(raw)) {
            chopCarriageReturn(line);
            line.chop(1); // the "="
            line += raw;
        } else if (folded) {
            chopCarriageReturn(line);
            line += line.startsWith("PHOTO") ? raw.simplified() : raw.mid(1);
        } else {
            if (haveLine && !take(line))
                return;
            // Still the text's own bytes: copied only when a continuation is added.
            line = raw;
            haveLine = true;
        }
        softBreak = endsWithSoftBreak(line);
    }
    if (haveLine)
        take(line);
}

// "item1.TEL" becomes "TEL"; a group that is not a number stays part of the name.
QByteArray withoutItemGroup(const QByteArray &line)
{
    if (!line.startsWith("item") && !line.startsWith("ITEM"))
        return line;
    const int dot = line.indexOf('.');
    if (dot < 0)
        return line;
    bool isNumber = false;
    QLocale::c().toInt(QString::fromUtf8(line.mid(4, dot - 4)), &isNumber);
    return isNumber ? line.mid(dot + 1) : line;
}

// At least as many properties, parameters and values as reading the line gives, counted without reading it: every
// ";" and "," before the ":" may begin a parameter, every ";" after it a value, and in a quoted-printable value every
// ";" it decodes to.
qint64 fieldsAtMost(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    if (colon < 0)
        return 0;
    qint64 fields = 2; // the property and its first value
    for (int i = 0; i < colon; ++i) {
        if (line.at(i) == ';' || line.at(i) == ',')
            ++fields;
    }
    if (namesQuotedPrintable(line, colon))
        return fields + vCardProperty::semicolonsOfQuotedPrintable(line);
    for (int i = colon + 1; i < line.size(); ++i) {
        if (line.at(i) == ';')
            ++fields;
    }
    return fields;
}

// The lines of the text as the card reader reads them: unfolded, without item groups, simplified.
template <typename Take>
void forEachCardLine(const QByteArray &text, Take take)
{
    forEachUnfoldedLine(text,
                        [&](const QByteArray &unfolded) { return take(simplifiedLine(withoutItemGroup(unfolded))); });
}

// Whether the cards of the text hold at most MaxFields properties, parameters and values, counted before any is made.
bool withinFieldBound(const QByteArray &text)
{
    qint64 fields = 0;
    bool inside = false;
    forEachCardLine(text, [&](const QByteArray &line) {
        if (line == "BEGIN:VCARD")
            inside = true;
        else if (line == "END:VCARD")
            inside = false;
        else if (inside)
            fields += fieldsAtMost(line);
        return fields <= vCard::MaxFields;
    });
    return fields <= vCard::MaxFields;
}

// "2,000,000"
QString groupedNumber(qint64 number)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(number);
}

} // namespace

namespace {

// Cards in UTF-16 or UTF-32 behind a byte-order mark are read as the UTF-8 they hold, and a UTF-8 mark goes; other
// bytes stay as they are, each value read by its own character set. False, with error receiving the reason, where
// the bytes do not hold what their mark names.
bool withoutByteOrderMark(QByteArray *bytes, QString *error)
{
    if (bytes->startsWith("\xEF\xBB\xBF")) {
        bytes->remove(0, 3);
        return true;
    }
    // The marks of UTF-16 and UTF-32 begin so; no UTF-8 text does.
    if (!bytes->startsWith("\xFF\xFE") && !bytes->startsWith("\xFE\xFF")
        && !bytes->startsWith(QByteArray("\0\0\xFE\xFF", 4)))
        return true;
    QString text;
    MTools::TextEncoding encoding;
    if (!MTools::decodeText(*bytes, &text, &encoding, error))
        return false;
    int unheld = -1;
    if (MTools::encodeText(text, MTools::TextEncoding::Utf8, bytes, &unheld))
        return true;
    if (error) {
        *error = QCoreApplication::translate("vCard", "The cards hold %1, half of a character, at character %2")
                     .arg(MTools::describeCharacter(text, unheld))
                     .arg(unheld + 1);
    }
    return false;
}

} // namespace

// Each card's properties are read as its lines come, by the rules of its first VERSION line (3.0 when it has none):
// only the lines before that line wait for it.
QList<vCard> vCard::fromByteArray(const QByteArray &bytes, QString *error)
{
    QByteArray text = bytes;
    if (!withoutByteOrderMark(&text, error))
        return {};
    // A text of millions of parameters or properties would hold the caller for seconds and take hundreds of
    // megabytes: it is refused before its cards take them.
    if (!withinFieldBound(text)) {
        if (error)
            *error = QCoreApplication::translate("vCard", "The cards hold more than %1 properties, parameters and "
                                                          "values, the most this program reads")
                         .arg(groupedNumber(MaxFields));
        return {};
    }
    QList<vCard> cards;
    bool inside = false;
    vCard card;
    int version = -1;
    QList<QByteArray> waiting;
    const auto read = [&](const QByteArray &line) { card.addProperties(vCardProperty::fromByteArray(line, version)); };
    forEachCardLine(text, [&](const QByteArray &line) {
        if (line == "BEGIN:VCARD") {
            // A new card inside an unfinished one: the unfinished one is dropped.
            inside = true;
            card = vCard();
            version = -1;
            waiting.clear();
        } else if (line == "END:VCARD") {
            if (inside) {
                if (version < 0) {
                    version = Version30;
                    for (const QByteArray &early : qAsConst(waiting))
                        read(early);
                }
                cards << card;
            }
            inside = false;
            card = vCard();
            waiting.clear();
        } else if (inside && version >= 0) {
            read(line);
        } else if (inside && line.startsWith("VERSION:")) {
            version = line.mid(8) == "2.1" ? Version21 : Version30;
            for (const QByteArray &early : qAsConst(waiting))
                read(early);
            waiting.clear();
        } else if (inside) {
            waiting << line;
        }
        return true;
    });
    return cards;
}

QList<vCard> vCard::fromFile(const QString &path, QString *error)
{
    QByteArray bytes;
    if (!MTools::readFileBounded(path, MTools::SmallFileBound, &bytes, error))
        return {};
    // Before the CRs go: a byte 0D of UTF-16 is no CR.
    if (!withoutByteOrderMark(&bytes, error))
        return {};
    // Cards written on Windows end their lines in CR LF: every CR goes, as a text-mode read drops them.
    bytes.replace("\r", "");
    return fromByteArray(bytes, error);
}
