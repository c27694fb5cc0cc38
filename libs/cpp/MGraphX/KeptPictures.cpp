#include "MGraphX/KeptPictures.h"

#include <QCoreApplication>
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

struct Holder
{
    QPointer<QObject> object;
    // A document's pictures stay while its root frame does: replacing the content replaces the frame, and
    // Qt drops the document's resources with it.
    QPointer<QTextFrame> content;
    bool document = false;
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
    QHash<const QObject *, Holder> holders;
    QHash<QByteArray, Shared> shared;
    QSet<const QObject *> watched;
    qint64 sharedPixels = 0;
    qint64 styleSheetPixels = 0;

    bool isStale(const Holder &holder) const
    {
        return !holder.object || (holder.document && !holder.content);
    }

    void release(const QObject *key)
    {
        const auto found = holders.find(key);
        if (found == holders.end())
            return;
        const Holder &holder = found.value();
        for (auto picture = holder.pictures.cbegin(); picture != holder.pictures.cend(); ++picture) {
            if (!holder.document) {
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
        QList<const QObject *> stale;
        for (auto holder = holders.cbegin(); holder != holders.cend(); ++holder) {
            if (isStale(holder.value()))
                stale << holder.key();
        }
        for (const QObject *key : qAsConst(stale))
            release(key);
    }

    // The holder of the document as it is now: one whose content was replaced meanwhile starts empty.
    Holder &documentHolder(QTextDocument *document)
    {
        auto found = holders.find(document);
        if (found != holders.end() && isStale(found.value())) {
            release(document);
            found = holders.end();
        }
        if (found == holders.end()) {
            Holder holder;
            holder.object = document;
            holder.content = document->rootFrame();
            holder.document = true;
            found = holders.insert(document, holder);
            watch(document);
            // Replacing the content deletes the root frame: the pictures go with it, not at the next count.
            QObject::connect(holder.content, &QObject::destroyed, [this, document] {
                const auto stale = holders.constFind(document);
                if (stale != holders.cend() && isStale(stale.value()))
                    release(document);
            });
        }
        return found.value();
    }

    // What a holder kept goes with it.
    void watch(QObject *object)
    {
        if (watched.contains(object))
            return;
        watched.insert(object);
        QObject::connect(object, &QObject::destroyed, [this, object] {
            release(object);
            watched.remove(object);
        });
    }

    // The pixels the holder would add with the pictures: a document adds those that no document keeps yet, a
    // style sheet its pictures in place of its last.
    qint64 added(const QObject *key, bool document, const QHash<QByteArray, qint64> &pictures, int copies) const
    {
        const auto holder = holders.constFind(key);
        const bool current = holder != holders.cend() && !isStale(holder.value());
        qint64 pixels = 0;
        if (current && !document) {
            for (const qint64 kept : holder->pictures)
                pixels -= kept * holder->copies;
        }
        for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
            if (!document)
                pixels += picture.value() * copies;
            else if (!shared.contains(picture.key()))
                pixels += picture.value();
        }
        return pixels;
    }

    bool fits(const QObject *key, bool document, const QHash<QByteArray, qint64> &pictures, int copies)
    {
        if (sharedPixels + styleSheetPixels + added(key, document, pictures, copies) <= MaximumKeptPixels)
            return true;
        sweep();
        return sharedPixels + styleSheetPixels + added(key, document, pictures, copies) <= MaximumKeptPixels;
    }

    void addToDocument(QTextDocument *document, const QByteArray &identity, qint64 pixels, const QVariant &picture)
    {
        Holder &holder = documentHolder(document);
        if (holder.pictures.contains(identity)) {
            if (picture.isValid() && shared.contains(identity) && !shared[identity].picture.isValid())
                shared[identity].picture = picture;
            return;
        }
        holder.pictures.insert(identity, pixels);
        Shared &kept = shared[identity];
        if (kept.documents++ == 0) {
            kept.pixels = pixels;
            sharedPixels += pixels;
        }
        if (picture.isValid() && !kept.picture.isValid())
            kept.picture = picture;
    }
};

Ledger &ledger()
{
    static Ledger kept;
    return kept;
}

QString refusalOf(const QObject *holder, bool document, const QHash<QByteArray, qint64> &pictures, int copies)
{
    if (pictures.isEmpty() || ledger().fits(holder, document, pictures, copies))
        return QString();
    return translated("The pictures shown would take more than %1 million pixels together with those already kept "
                      "for texts and style sheets (%2 million): clear the output, or take away what shows them")
        .arg(MaximumKeptPixels / 1000000)
        .arg(double(keptPixels()) / 1e6, 0, 'f', 1);
}

} // namespace

QString refusalInDocument(const QTextDocument *document, const QHash<QByteArray, qint64> &pictures)
{
    return refusalOf(document, true, pictures, 1);
}

QString refusalInStyleSheet(const QObject *widget, const QHash<QByteArray, qint64> &pictures, int copies)
{
    return refusalOf(widget, false, pictures, copies);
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
    if (!widget)
        return;
    Ledger &kept = ledger();
    kept.release(widget);
    if (pictures.isEmpty())
        return;
    Holder holder;
    holder.object = widget;
    holder.copies = copies;
    holder.pictures = pictures;
    for (const qint64 pixels : pictures)
        kept.styleSheetPixels += pixels * copies;
    kept.holders.insert(widget, holder);
    kept.watch(widget);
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
    if (!kept.fits(document, true, {{identity, pixels}}, 1))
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
