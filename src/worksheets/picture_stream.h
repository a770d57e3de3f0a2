#pragma once

#include "print/picture_sheets.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QWaitCondition>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumivo::worksheets {

// A picture as a worksheet holds it: decoded once, and a grey picture kept at one byte a
// pixel (every picture of a document is held until its last page, so size counts). Null when
// the bytes are no picture.
QImage decodeSheetPicture(const QByteArray &bytes);

// The bytes a data address carries ("data:<type>;base64,<bytes>"); empty when it is none.
QByteArray dataAddressBytes(const QString &address);

// The pictures of one worksheet as they arrive: put by the loader, taken by the drawing
// thread, which waits for each one until it is there or the stream has failed.
class StreamedPictures final : public print::PictureSource
{
public:
    explicit StreamedPictures(int count);

    QImage picture(int index) override;
    void put(int index, const QImage &image);
    // Ends every wait: the pictures not there yet stay null, and the document is dropped.
    void fail(const QString &why);
    QString failure() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QList<QImage> m_images;
    QList<bool> m_there;
    QString m_failure;
};

// Fetches a worksheet's pictures in the order its pages draw them, never more than `window`
// requests open at a time (a finished one makes room for the next at once), decodes each on
// the thread pool and puts it into the stream. The first failure fails the stream; destroying
// the loader stops every request and fails it too ("canceled").
class PictureFeeder : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWindow = 50;

    PictureFeeder(QNetworkAccessManager &network,
                  const QStringList &addresses,
                  std::shared_ptr<StreamedPictures> pictures,
                  QObject *parent = nullptr);
    ~PictureFeeder() override;

    void start();

Q_SIGNALS:
    void progress(qsizetype finished, qsizetype total);

private:
    void next();
    void arrived(QNetworkReply *reply, int index);
    void decode(int index, QByteArray bytes);
    void stop(const QString &why);

    QNetworkAccessManager &m_network;
    QStringList m_addresses;
    std::shared_ptr<StreamedPictures> m_pictures;
    QList<QNetworkReply *> m_open;
    qsizetype m_next = 0;
    qsizetype m_finished = 0;
    bool m_stopped = false;
};

} // namespace lumivo::worksheets
