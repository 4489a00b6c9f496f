#pragma once

// Writing a whole file so that it is either complete or not changed at all.

#include <QByteArray>
#include <QString>

// Replaces the file (a new one is created) with `content` through a temporary file that is
// renamed over it. Every write is checked, also the ones a buffer would hide until the rename,
// so a full disk or a file size limit fails here: the old file stays byte for byte, no new or
// temporary file is left, and `reason` gets the system's words. A symbolic link is followed and
// its target replaced; the permissions of an existing file are kept. A test may make the write
// stop after `failAfterBytes` bytes as a failing system would.
bool WriteFileAtomically(const QString &fileName, const QByteArray &content, QString *reason,
                         qint64 failAfterBytes = -1);
