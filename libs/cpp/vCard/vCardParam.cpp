/*
 * Converts card parameters to and from the text between a property name and its ":". Writing picks
 * the form by version: 2.1 keeps each parameter in list order, while 3.0 gathers every type into
 * one TYPE entry ahead of the others. Both forms upper-case ASCII letters and give an empty result
 * for an unknown version. Reading decodes the bytes with vCardText, collapses whitespace and
 * splits at each ";", and each part's leading name picks its group. The full reader and the
 * charset-only reader share the forEachParam walker, so they agree on every part.
 */
#include "vCard/vCardParam.h"

#include "vCard/vCard.h"

#include "MTools/TextEncoding.h"

#include <QStringList>

QByteArray vCardAsciiUpper(QByteArray text)
{
    for (char &byte : text) {
        // UTF-8 lead and continuation bytes are all 0x80 or above, so they never fall in this
        // range and multi-byte characters pass unchanged.
        if (byte >= 'a' && byte <= 'z')
            byte = char(byte - 'a' + 'A');
    }
    return text;
}

QString vCardText(const QByteArray &bytes)
{
    if (MTools::isValidUtf8(bytes.constData(), bytes.size()))
        return MTools::decodeUtf8(bytes.constData(), bytes.size());
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

vCardParam::vCardParam(int group, const QString &value) : m_group(group), m_value(value)
{
}

bool vCardParam::operator==(const vCardParam &other) const
{
    // Values compare case-sensitively, so "home" and "HOME" are different parameters, although
    // both are written as "HOME".
    return m_group == other.m_group && m_value == other.m_value;
}

namespace {

QString named(const char *name, const QString &value)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

// The 2.1 form, which 3.0 also uses inside its grouped list.
QString version21Text(const vCardParam &param)
{
    switch (param.group()) {
    case vCardParam::Encoding: return named("ENCODING", param.value());
    case vCardParam::Charset: return named("CHARSET", param.value());
    // Type and Undefined values are written bare, for example Type "work" as "work", upper-cased
    // later to "WORK".
    default: return param.value();
    }
}

bool knownVersion(int version)
{
    return version == vCard::Version21 || version == vCard::Version30;
}

} // namespace

QByteArray vCardParam::toByteArray(int version) const
{
    if (!knownVersion(version))
        return QByteArray();
    // For example, Type "home" becomes "TYPE=HOME" in 3.0 and "HOME" in 2.1.
    const QString text = version == vCard::Version30 && m_group == Type ? named("TYPE", m_value)
                                                                        : version21Text(*this);
    return vCardAsciiUpper(text.toUtf8());
}

QByteArray vCardParam::toByteArray(const QList<vCardParam> &params, int version)
{
    if (!knownVersion(version))
        return QByteArray();
    QStringList texts;
    if (version == vCard::Version21) {
        for (const vCardParam &param : params)
            texts << version21Text(param);
    } else {
        QStringList types, undefined, charsets, encodings;
        for (const vCardParam &param : params) {
            switch (param.group()) {
            case Type: types << param.value(); break;
            case Encoding: encodings << version21Text(param); break;
            case Charset: charsets << version21Text(param); break;
            default: undefined << version21Text(param); break;
            }
        }
        // For example, Type home, Charset utf-8, Type work and Undefined pref give
        // "TYPE=HOME,WORK;PREF;CHARSET=UTF-8".
        if (!types.isEmpty())
            texts << named("TYPE", types.join(QLatin1Char(',')));
        texts << undefined << charsets << encodings;
    }
    return vCardAsciiUpper(texts.join(QLatin1Char(';')).toUtf8());
}

namespace {

// Hands take the group and value of each parameter of the text, as fromByteArray makes them, without making them.
template <typename Take>
void forEachParam(const QByteArray &text, Take take)
{
    const QString simplified = vCardText(text).simplified();
    const auto startsWith = [](const QStringRef &part, const char *name) {
        return part.startsWith(QLatin1String(name), Qt::CaseInsensitive);
    };
    // The "<=" visits the part after the last ";" as well; empty parts such as the one between
    // ";;" are skipped below.
    for (int start = 0; start <= simplified.size();) {
        int end = simplified.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = simplified.size();
        const QStringRef part = simplified.midRef(start, end - start);
        start = end + 1;
        if (part.isEmpty())
            continue;
        if (startsWith(part, "TYPE")) {
            // The case-insensitive prefix test accepts "type" too, and mid(5) drops the four
            // letters and the character after them. "TYPE=home,work" yields two Type parameters,
            // and a trailing comma yields an empty one.
            const QStringRef types = part.mid(5);
            for (int from = 0; from <= types.size();) {
                int comma = types.indexOf(QLatin1Char(','), from);
                if (comma < 0)
                    comma = types.size();
                take(vCardParam::Type, types.mid(from, comma - from));
                from = comma + 1;
            }
        } else if (startsWith(part, "ENCODING")) {
            // mid(9) drops "ENCODING" and the character after it, usually "=".
            take(vCardParam::Encoding, part.mid(9));
        } else if (startsWith(part, "CHARSET")) {
            take(vCardParam::Charset, part.mid(8));
        } else {
            take(vCardParam::Undefined, part);
        }
    }
}

} // namespace

// A card may hold millions of parameters within its file's bound: each costs its own value and nothing more, no list
// of the parts and no copy of them on the way.
QList<vCardParam> vCardParam::fromByteArray(const QByteArray &text)
{
    QList<vCardParam> params;
    // Room for a parameter a part at once: millions of them are not copied as the list grows.
    params.reserve(text.count(';') + 1);
    forEachParam(text, [&](int group, const QStringRef &value) { params << vCardParam(group, value.toString()); });
    return params;
}

QList<vCardParam> vCardParam::charsetsFromByteArray(const QByteArray &text)
{
    QList<vCardParam> charsets;
    // Reuses the same walker, so the character set found here is the one fromByteArray would find.
    forEachParam(text, [&](int group, const QStringRef &value) {
        if (group == Charset)
            charsets << vCardParam(group, value.toString());
    });
    return charsets;
}
