#include "platform/SafeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

bool WriteFileAtomically(const QString &fileName, const QByteArray &content, QString *reason,
                         qint64 failAfterBytes)
{
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Unbuffered, so that every write reaches the system at once and its failure is seen here:
    // with a buffer, QSaveFile::commit() may flush it, fail, and still rename the incomplete
    // temporary file over the old one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    const qint64 toWrite = failAfterBytes >= 0 ? qMin<qint64>(failAfterBytes, content.size())
                                               : content.size();
    // A short write sets no error; the write of the rest then fails with the system's reason.
    qint64 done = 0;
    while (done < toWrite) {
        const qint64 n = file.write(content.constData() + done, toWrite - done);
        if (n <= 0)
            break;
        done += n;
    }
    const bool written = done == toWrite && file.flush() && file.error() == QFileDevice::NoError;
    if (!written || toWrite != content.size()) {
        const QString why = file.error() != QFileDevice::NoError
                                ? file.errorString()
                                : QString::fromLocal8Bit(std::strerror(EIO));
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return true;
}
