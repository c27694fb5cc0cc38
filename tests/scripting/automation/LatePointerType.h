#pragma once

#include <QObject>
#include <QPointer>

// A class of objects whose pointer type nothing registers until registerPayloadType(), as other code of the process
// may register one at any time. This header only declares it, so moc registers no type for the host's signal, and a
// script's engine does not know the type when it first holds the host.
class LatePayload;

class LatePayloadHost : public QObject
{
    Q_OBJECT

public:
    LatePayloadHost();
    ~LatePayloadHost() override;

    static void registerPayloadType();
    static bool payloadTypeRegistered();

    // The object that sent() hands over; null once something deleted it.
    QObject *payload() const;
    void send();

signals:
    void sent(LatePayload *payload);

private:
    QPointer<QObject> m_payload;
};
