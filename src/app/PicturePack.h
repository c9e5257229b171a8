#pragma once
// The project's picture pack (graphics.dll): a file pack whose entries are
// named "<any>.<form>.<control>.<type>" and hold the pictures of TdbImage
// controls placed on forms at design time.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentra::forms {
class TAForm;
}

namespace zentra {

// Puts the picture into the TdbImage named by the entry name on the form
// named by it (the last such control in component order). Names without
// exactly four parts and types other than bmp, png, jpg, jpeg, gif and tif
// change nothing. Answers an error text when the bytes do not decode.
QString LoadPicture(const QList<forms::TAForm*>& forms, const QByteArray& bytes, const QString& entryName);

// Reads every entry of the pack and loads its picture. A damaged pack ends
// the reading at that entry (pictures loaded before stay); the answer lists
// the problems met, empty when every entry loaded.
QStringList UnpackPictures(const QString& packFile, const QList<forms::TAForm*>& forms);

} // namespace zentra
