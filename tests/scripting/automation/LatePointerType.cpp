/*
 * Defines the payload class only here, so its pointer type stays unregistered until
 * registerPayloadType(); the host makes one payload, hands it out through payload() and sent(),
 * and deletes it on destruction.
 */
#include "LatePointerType.h"

#include <QMetaType>

class LatePayload : public QObject
{
    Q_OBJECT
};

LatePayloadHost::LatePayloadHost()
    : m_payload(new LatePayload)
{
}

LatePayloadHost::~LatePayloadHost()
{
    delete m_payload.data();
}

void LatePayloadHost::registerPayloadType()
{
    qRegisterMetaType<LatePayload *>();
}

bool LatePayloadHost::payloadTypeRegistered()
{
    return QMetaType::type("LatePayload*") != QMetaType::UnknownType;
}

QObject *LatePayloadHost::payload() const
{
    return m_payload;
}

void LatePayloadHost::send()
{
    emit sent(static_cast<LatePayload *>(m_payload.data()));
}

#include "LatePointerType.moc"
