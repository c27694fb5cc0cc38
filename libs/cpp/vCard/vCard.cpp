#include "vCard/vCard.h"

#include "MTools/FileReading.h"
#include "MTools/FileWriting.h"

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
    QStringList lines;
    lines << QStringLiteral("BEGIN:VCARD");
    const vCardProperty versionLine(QStringLiteral("VERSION"),
                                    QStringList{version == Version21 ? QStringLiteral("2.1") : QStringLiteral("3.0")});
    lines << QString::fromUtf8(versionLine.toByteArray(version).constData());
    for (const vCardProperty &property : m_properties)
        lines << QString::fromUtf8(property.toByteArray(version).constData());
    lines << QStringLiteral("END:VCARD");
    return lines.join(QLatin1Char('\n')).toUtf8();
}

bool vCard::saveToFile(const QString &path, QString *error) const
{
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

// Each card's properties are read as its lines come, by the rules of its first VERSION line (3.0 when it has none):
// only the lines before that line wait for it.
QList<vCard> vCard::fromByteArray(const QByteArray &text, QString *error)
{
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
    // Cards written on Windows end their lines in CR LF: every CR goes, as a text-mode read drops them.
    bytes.replace("\r", "");
    return fromByteArray(bytes, error);
}
