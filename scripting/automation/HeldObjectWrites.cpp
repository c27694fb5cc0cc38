#include "scripting/automation/HeldObjectWrites.h"

#include <QMetaProperty>
#include <QObject>

namespace QMMistlark {

bool HeldObjectWrites::holdsObject(const QMetaProperty &property)
{
    const int type = property.userType();
    if (type != QMetaType::UnknownType && (QMetaType::typeFlags(type) & QMetaType::PointerToQObject))
        return true;
    // A pointer of a type that Qt could not name holds something all the same.
    return QByteArray(property.typeName()).endsWith('*');
}

QString HeldObjectWrites::refusal(const QObject *object, const QString &property)
{
    return QStringLiteral("The %1 of a %2 is held by the program: a script may not put another object in its place")
        .arg(property, QString::fromLatin1(object->metaObject()->className()));
}

} // namespace QMMistlark
