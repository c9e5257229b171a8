#pragma once
// Reads the members of a zip archive held in memory: stored or deflated,
// each checked against its recorded size and checksum.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace document {

class ZipReader {
public:
    // False, with the reason, when data is no zip archive or a member is
    // damaged, encrypted or packed in a way this reader does not know.
    bool read(const QByteArray& data, QString* error = nullptr);

    // Member names in the order of the archive.
    QStringList names() const;
    bool contains(const QString& name) const;
    // The member's bytes; empty when there is no such member.
    QByteArray member(const QString& name) const;

private:
    QList<std::pair<QString, QByteArray>> m_members;
};

} // namespace document
