#include "vCard/vCardProperty.h"

#include "vCard/vCard.h"

#include "MTools/TextEncoding.h"

#include <QDateTime>
#include <QLocale>
#include <QTextCodec>

#include <algorithm>

namespace {

const char quotedPrintable[] = "QUOTED-PRINTABLE";

// What 2.1 writes quoted-printable: a line break, which would end the line, and a zero byte, which many readers take
// for the end of the text.
bool needsQuotedPrintable(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0));
}

QString escaped(const QString &value, int version)
{
    QString text;
    text.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(';')) {
            text += QLatin1Char('\\');
            text += c;
        } else if (version == vCard::Version30 && c == QLatin1Char(',')) {
            text += QLatin1String("\\,");
        } else if (version == vCard::Version30 && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (c == QLatin1Char('\r') && value.midRef(i + 1, 1) == QLatin1String("\n"))
                ++i;
            text += QLatin1String("\\n");
        } else {
            text += c;
        }
    }
    return text;
}

bool isQuotedPrintable(const vCardParam &param)
{
    return (param.group() == vCardParam::Encoding || param.group() == vCardParam::Undefined)
           && param.value().compare(QLatin1String(quotedPrintable), Qt::CaseInsensitive) == 0;
}

QByteArray encodeQuotedPrintable(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray text;
    text.reserve(bytes.size() * 3);
    for (int i = 0; i < bytes.size(); ++i) {
        const quint8 byte = quint8(bytes.at(i));
        // A space stays itself except at the end, where readers would trim it.
        const bool plain = (byte > 32 && byte < 127 && byte != '=') || (byte == ' ' && i + 1 < bytes.size());
        if (plain) {
            text += char(byte);
        } else {
            text += '=';
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
        }
    }
    return text;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks were joined while unfolding; an "=" not followed by two hex digits stays as it is.
QByteArray decodeQuotedPrintable(const QByteArray &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == '=' && i + 2 < text.size() && hexValue(text.at(i + 1)) >= 0
            && hexValue(text.at(i + 2)) >= 0) {
            bytes += char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2)));
            i += 2;
        } else {
            bytes += text.at(i);
        }
    }
    return bytes;
}

// Splits at every ";" that is not escaped and undoes the escapes of the version; other backslashes stay. A value
// without escapes is copied once, as it stands.
QStringList unescapedValues(const QStringRef &text, int version)
{
    QStringList values;
    QString current;
    int run = 0; // where the text not yet copied into current begins
    const auto takeRun = [&](int end) {
        if (current.isEmpty())
            current = text.mid(run, end - run).toString();
        else
            current += text.mid(run, end - run);
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(';')) {
            takeRun(i);
            values << current;
            current = QString();
            run = i + 1;
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 == text.size())
            continue;
        const QChar next = text.at(i + 1);
        QChar meant;
        if (next == QLatin1Char('\\') || next == QLatin1Char(';'))
            meant = next;
        else if (version != vCard::Version21 && next == QLatin1Char(','))
            meant = next;
        else if (version != vCard::Version21 && (next == QLatin1Char('n') || next == QLatin1Char('N')))
            meant = QLatin1Char('\n');
        else
            continue;
        takeRun(i);
        current += meant;
        ++i;
        run = i + 1;
    }
    takeRun(text.size());
    values << current;
    return values;
}

// The bytes in the first character set the parameters name that Qt knows, where they are valid in it; else as
// vCardText() reads them. No byte becomes a replacement character.
QString decodeWithCharset(const QByteArray &bytes, const QList<vCardParam> &params, bool *byCharset = nullptr)
{
    if (byCharset)
        *byCharset = false;
    for (const vCardParam &param : params) {
        if (param.group() != vCardParam::Charset)
            continue;
        QTextCodec *codec = QTextCodec::codecForName(param.value().toLatin1());
        if (!codec)
            continue;
        // A byte-order mark in a value is a character of it.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars == 0 && state.remainingChars == 0) {
            if (byCharset)
                *byCharset = true;
            return text;
        }
        break;
    }
    return vCardText(bytes);
}

bool isCharset(const vCardParam &param)
{
    return param.group() == vCardParam::Charset;
}

} // namespace

vCardProperty::vCardProperty(const QString &name, const QStringList &values, const QList<vCardParam> &params)
    : m_name(name), m_values(values), m_params(params)
{
}

vCardProperty::vCardProperty(const QString &name, const QString &value, const QList<vCardParam> &params)
    : m_name(name), m_values(value.split(QLatin1Char(';'))), m_params(params)
{
}

vCardProperty::vCardProperty(const QString &name, const QString &value, const QString &paramText)
    : vCardProperty(name, value, vCardParam::fromByteArray(paramText.toUtf8()))
{
}

vCardProperty::vCardProperty(const QString &name, const QStringList &values, const QString &paramText)
    : vCardProperty(name, values, vCardParam::fromByteArray(paramText.toUtf8()))
{
}

bool vCardProperty::isValid() const
{
    if (m_name.isEmpty() || m_values.isEmpty())
        return false;
    for (const vCardParam &param : m_params) {
        if (!param.isValid())
            return false;
    }
    return true;
}

bool vCardProperty::operator==(const vCardProperty &other) const
{
    return m_name == other.m_name && m_values == other.m_values;
}

QByteArray vCardProperty::toByteArray(int version) const
{
    if (version != vCard::Version21 && version != vCard::Version30)
        return QByteArray();
    QStringList escapedValues;
    bool quotable = false;
    for (const QString &value : m_values) {
        escapedValues << escaped(value, version);
        quotable = quotable || needsQuotedPrintable(value);
    }
    QByteArray valueText = escapedValues.join(QLatin1Char(';')).toUtf8();

    QList<vCardParam> params = m_params;
    bool quoted = std::any_of(params.cbegin(), params.cend(), isQuotedPrintable);
    if (version == vCard::Version21 && quotable && !quoted) {
        params << vCardParam(vCardParam::Encoding, QLatin1String(quotedPrintable));
        quoted = true;
    }
    if (quoted)
        valueText = encodeQuotedPrintable(valueText);

    QByteArray line = vCardAsciiUpper(m_name.toUtf8());
    const QByteArray paramText = vCardParam::toByteArray(params, version);
    if (!paramText.isEmpty())
        line += ';' + paramText;
    line += ':';
    line += valueText;
    return line;
}

// Taken apart as fromByteArray takes the line, and decoded as it decodes the value, without making the parameters
// and values. The ";" of the value as written count too: the line may name QUOTED-PRINTABLE where fromByteArray
// finds no such parameter, and then it does not decode the value.
qint64 vCardProperty::semicolonsOfQuotedPrintable(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    if (colon < 0)
        return 0;
    const QByteArray valueText = QByteArray::fromRawData(line.constData() + colon + 1, line.size() - colon - 1);
    const int semicolon = line.left(colon).indexOf(';');
    const QList<vCardParam> charsets = semicolon < 0
        ? QList<vCardParam>()
        : vCardParam::charsetsFromByteArray(line.mid(semicolon + 1, colon - semicolon - 1));
    const QString decoded = decodeWithCharset(decodeQuotedPrintable(valueText), charsets);
    return qMax(qint64(valueText.count(';')), qint64(decoded.count(QLatin1Char(';'))));
}

// Taken apart as bytes, each part then read as text: a value's bytes may be in the character set its parameters name,
// and a zero byte is a character of the value like any other.
QList<vCardProperty> vCardProperty::fromByteArray(const QByteArray &text, int version)
{
    QList<vCardProperty> properties;
    for (int start = 0; start <= text.size();) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray line = QByteArray::fromRawData(text.constData() + start, end - start);
        start = end + 1;
        if (line == "BEGIN:VCARD" || line == "END:VCARD")
            continue;
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        // The name runs to the first ";", the parameters from there to the ":".
        const int semicolon = line.left(colon).indexOf(';');
        const QString name = vCardText(line.left(semicolon < 0 ? colon : semicolon));
        if (name == QLatin1String("VERSION"))
            continue;
        QList<vCardParam> params = semicolon < 0
            ? QList<vCardParam>()
            : vCardParam::fromByteArray(line.mid(semicolon + 1, colon - semicolon - 1));
        const QByteArray valueBytes = line.mid(colon + 1);
        QString value;
        if (std::any_of(params.cbegin(), params.cend(), isQuotedPrintable)) {
            value = decodeWithCharset(decodeQuotedPrintable(valueBytes), params);
            // Decoded once: the encoding and its character set no longer describe the value.
            const auto describesEncoding = [](const vCardParam &param) {
                return isQuotedPrintable(param) || isCharset(param);
            };
            params.erase(std::remove_if(params.begin(), params.end(), describesEncoding), params.end());
        } else if (MTools::isValidUtf8(valueBytes.constData(), valueBytes.size())) {
            value = MTools::decodeUtf8(valueBytes.constData(), valueBytes.size());
        } else {
            // Bytes of another character set, written as they are: once decoded, it no longer describes them.
            bool byCharset = false;
            value = decodeWithCharset(valueBytes, params, &byCharset);
            if (byCharset)
                params.erase(std::remove_if(params.begin(), params.end(), isCharset), params.end());
        }
        properties << vCardProperty(name, unescapedValues(QStringRef(&value), version), params);
    }
    return properties;
}

vCardProperty vCardProperty::createBirthday(const QDate &date, const QList<vCardParam> &params)
{
    return vCardProperty(QStringLiteral("BDAY"), date.toString(QStringLiteral("yyyy-MM-dd")), params);
}

vCardProperty vCardProperty::createBirthday(const QDateTime &dateTime, const QList<vCardParam> &params)
{
    return vCardProperty(QStringLiteral("BDAY"), dateTime.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'hh:mm:ss'Z'")),
                         params);
}

vCardProperty vCardProperty::createOrganization(const QString &organization, const QStringList &units,
                                                const QList<vCardParam> &params)
{
    return vCardProperty(QStringLiteral("ORG"), QStringList{organization} + units, params);
}

vCardProperty vCardProperty::createName(const QString &given, const QString &family, const QString &additional,
                                        const QString &prefixes, const QString &suffixes,
                                        const QList<vCardParam> &params)
{
    return vCardProperty(QStringLiteral("N"), QStringList{family, given, additional, prefixes, suffixes}, params);
}

vCardProperty vCardProperty::createAddress(const QString &street, const QString &locality, const QString &region,
                                           const QString &postalCode, const QString &country,
                                           const QString &postOfficeBox, const QString &extendedAddress,
                                           const QList<vCardParam> &params)
{
    return vCardProperty(QStringLiteral("ADR"),
                         QStringList{postOfficeBox, extendedAddress, street, locality, region, postalCode, country},
                         params);
}

vCardProperty vCardProperty::createGeographicPosition(double latitude, double longitude,
                                                      const QList<vCardParam> &params)
{
    const auto shortest = [](double number) {
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    };
    return vCardProperty(QStringLiteral("GEO"), QStringList{shortest(latitude), shortest(longitude)}, params);
}
