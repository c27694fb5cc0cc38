#include "MGraphX/KeptPictures.h"

#include <QCoreApplication>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTextDocument>
#include <QTextFrame>

namespace MGraphX {

namespace KeptPictures {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MGraphX::KeptPictures", text);
}

// What keeps pictures: a document (no member), the text of an object's member, or a widget's style sheet.
using Key = QPair<const QObject *, QString>;

const QString StyleSheetMember = QStringLiteral("styleSheet");

struct Holder
{
    QPointer<QObject> object;
    // A document's pictures stay while its root frame does: replacing the content replaces the frame, and
    // Qt drops the document's resources with it.
    QPointer<QTextFrame> content;
    bool document = false;
    // A document's pictures, and those of a text that an object shows in a document of its own, count once for
    // all that show them; a style sheet's count for each widget it reaches.
    bool shared = false;
    int copies = 1;
    QHash<QByteArray, qint64> pictures;
};

// A picture kept by documents: decoded once, for all of them.
struct Shared
{
    qint64 pixels = 0;
    int documents = 0;
    QVariant picture;
};

class Ledger
{
public:
    QHash<Key, Holder> holders;
    QHash<QByteArray, Shared> shared;
    QSet<const QObject *> watched;
    qint64 sharedPixels = 0;
    qint64 styleSheetPixels = 0;

    bool isStale(const Holder &holder) const
    {
        return !holder.object || (holder.document && !holder.content);
    }

    void release(const Key &key)
    {
        const auto found = holders.find(key);
        if (found == holders.end())
            return;
        const Holder &holder = found.value();
        for (auto picture = holder.pictures.cbegin(); picture != holder.pictures.cend(); ++picture) {
            if (!holder.shared) {
                styleSheetPixels -= picture.value() * holder.copies;
                continue;
            }
            auto kept = shared.find(picture.key());
            if (kept != shared.end() && --kept->documents <= 0) {
                sharedPixels -= kept->pixels;
                shared.erase(kept);
            }
        }
        holders.erase(found);
    }

    void sweep()
    {
        QList<Key> stale;
        for (auto holder = holders.cbegin(); holder != holders.cend(); ++holder) {
            if (isStale(holder.value()))
                stale << holder.key();
        }
        for (const Key &key : qAsConst(stale))
            release(key);
    }

    // The holder of the document as it is now: one whose content was replaced meanwhile starts empty.
    Holder &documentHolder(QTextDocument *document)
    {
        const Key key(document, QString());
        auto found = holders.find(key);
        if (found != holders.end() && isStale(found.value())) {
            release(key);
            found = holders.end();
        }
        if (found == holders.end()) {
            Holder holder;
            holder.object = document;
            holder.content = document->rootFrame();
            holder.document = true;
            holder.shared = true;
            found = holders.insert(key, holder);
            watch(document);
            // Replacing the content deletes the root frame: the pictures go with it, not at the next count.
            QObject::connect(holder.content, &QObject::destroyed, [this, key] {
                const auto stale = holders.constFind(key);
                if (stale != holders.cend() && isStale(stale.value()))
                    release(key);
            });
        }
        return found.value();
    }

    // What an object's holders kept goes with it.
    void watch(QObject *object)
    {
        if (watched.contains(object))
            return;
        watched.insert(object);
        QObject::connect(object, &QObject::destroyed, [this, object] {
            QList<Key> gone;
            for (auto holder = holders.cbegin(); holder != holders.cend(); ++holder) {
                if (holder.key().first == object)
                    gone << holder.key();
            }
            for (const Key &key : qAsConst(gone))
                release(key);
            watched.remove(object);
        });
    }

    // The pixels the holder would add with the pictures: a document adds those that no document keeps yet, the
    // text of a member those pictures in place of its last, a style sheet its pictures in place of its last.
    qint64 added(const Key &key, bool isShared, const QHash<QByteArray, qint64> &pictures, int copies) const
    {
        const auto holder = holders.constFind(key);
        const bool replaced = holder != holders.cend() && !isStale(holder.value()) && !holder->document;
        QSet<QByteArray> lettingGo;
        qint64 pixels = 0;
        if (replaced) {
            for (auto kept = holder->pictures.cbegin(); kept != holder->pictures.cend(); ++kept) {
                if (!holder->shared)
                    pixels -= kept.value() * holder->copies;
                else if (shared.value(kept.key()).documents == 1)
                    lettingGo.insert(kept.key());
            }
        }
        for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
            if (!isShared)
                pixels += picture.value() * copies;
            else if (!shared.contains(picture.key()))
                pixels += picture.value();
            lettingGo.remove(picture.key());
        }
        for (const QByteArray &identity : qAsConst(lettingGo))
            pixels -= shared.value(identity).pixels;
        return pixels;
    }

    bool fits(const Key &key, bool isShared, const QHash<QByteArray, qint64> &pictures, int copies)
    {
        if (sharedPixels + styleSheetPixels + added(key, isShared, pictures, copies) <= MaximumKeptPixels)
            return true;
        sweep();
        return sharedPixels + styleSheetPixels + added(key, isShared, pictures, copies) <= MaximumKeptPixels;
    }

    void addShared(Holder &holder, const QByteArray &identity, qint64 pixels, const QVariant &picture)
    {
        holder.pictures.insert(identity, pixels);
        Shared &kept = shared[identity];
        if (kept.documents++ == 0) {
            kept.pixels = pixels;
            sharedPixels += pixels;
        }
        if (picture.isValid() && !kept.picture.isValid())
            kept.picture = picture;
    }

    // The holder's pictures in place of those it kept: a style sheet's, or the text of an object's member.
    void replace(const Key &key, QObject *object, bool isShared, const QHash<QByteArray, qint64> &pictures, int copies)
    {
        release(key);
        if (pictures.isEmpty())
            return;
        Holder holder;
        holder.object = object;
        holder.shared = isShared;
        holder.copies = copies;
        Holder &held = holders.insert(key, holder).value();
        for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
            if (isShared) {
                addShared(held, picture.key(), picture.value(), QVariant());
            } else {
                held.pictures.insert(picture.key(), picture.value());
                styleSheetPixels += picture.value() * copies;
            }
        }
        watch(object);
    }

    void addToDocument(QTextDocument *document, const QByteArray &identity, qint64 pixels, const QVariant &picture)
    {
        Holder &holder = documentHolder(document);
        if (holder.pictures.contains(identity)) {
            if (picture.isValid() && shared.contains(identity) && !shared[identity].picture.isValid())
                shared[identity].picture = picture;
            return;
        }
        addShared(holder, identity, pixels, picture);
    }
};

Ledger &ledger()
{
    static Ledger kept;
    return kept;
}

QString refusalOf(const Key &holder, bool isShared, const QHash<QByteArray, qint64> &pictures, int copies)
{
    if (pictures.isEmpty() || ledger().fits(holder, isShared, pictures, copies))
        return QString();
    return translated("The pictures shown would take more than %1 million pixels together with those already kept "
                      "for texts and style sheets (%2 million): clear the output, or take away what shows them")
        .arg(MaximumKeptPixels / 1000000)
        .arg(double(keptPixels()) / 1e6, 0, 'f', 1);
}

} // namespace

QString refusalInDocument(const QTextDocument *document, const QHash<QByteArray, qint64> &pictures)
{
    return refusalOf(Key(document, QString()), true, pictures, 1);
}

QString refusalInStyleSheet(const QObject *widget, const QHash<QByteArray, qint64> &pictures, int copies)
{
    return refusalOf(Key(widget, StyleSheetMember), false, pictures, copies);
}

QString refusalForText(const QObject *object, const QString &member, const QHash<QByteArray, qint64> &pictures)
{
    return refusalOf(Key(object, member), true, pictures, 1);
}

void keepInDocument(QTextDocument *document, const QHash<QByteArray, qint64> &pictures)
{
    if (!document)
        return;
    Ledger &kept = ledger();
    kept.documentHolder(document);
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
        kept.addToDocument(document, picture.key(), picture.value(), QVariant());
}

void keepInStyleSheet(QObject *widget, const QHash<QByteArray, qint64> &pictures, int copies)
{
    if (widget)
        ledger().replace(Key(widget, StyleSheetMember), widget, false, pictures, copies);
}

void keepForText(QObject *object, const QString &member, const QHash<QByteArray, qint64> &pictures)
{
    if (object)
        ledger().replace(Key(object, member), object, true, pictures, 1);
}

QVariant sharedPicture(const QByteArray &identity)
{
    return ledger().shared.value(identity).picture;
}

bool keepDecoded(QTextDocument *document, const QByteArray &identity, qint64 pixels, const QVariant &picture)
{
    if (!document)
        return true;
    Ledger &kept = ledger();
    if (!kept.fits(Key(document, QString()), true, {{identity, pixels}}, 1))
        return false;
    kept.addToDocument(document, identity, pixels, picture);
    return true;
}

qint64 keptPixels()
{
    Ledger &kept = ledger();
    kept.sweep();
    return kept.sharedPixels + kept.styleSheetPixels;
}

} // namespace KeptPictures

} // namespace MGraphX
