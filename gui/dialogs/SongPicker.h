// The 音ぷっと song picker: reads an .OMD file, lists its songs (those that cannot be
// converted marked with "×"), and converts the song the user picks into the melody.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

#include "melody/MelodyRecord.h"
#include "formats/OmdReader.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace vorivuv {

class Dialogs;

// The songs of the file last read, as the list view shows them.
class OmdSongModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setSongs(std::vector<OmdSong> songs);
  const OmdSong& song(int row) const { return songs_[static_cast<size_t>(row)]; }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<OmdSong> songs_;
};

class TInOnPut final : public QDialog {
  Q_OBJECT
 public:
  // Largest .OMD file read; a larger one is refused (ten thousand songs take half a megabyte).
  static constexpr size_t kMaxFileBytes = 4 << 20;

  explicit TInOnPut(Dialogs& dialogs, QWidget* parent = nullptr);

  // Shows the picker modally; true when a song was converted into `record`. The name to
  // show in the main window's file-name box is then ConvertedName().
  bool Run(MelodyRecord& record);
  QString ConvertedName() const { return convertedName_; }

  // Lists every line of the file; false (with the error reported) when it cannot be read.
  bool ReadFile(const QString& path);

  QLabel* StaticText1;
  QTreeView* ListView1;
  QPushButton* ButtonRead;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  OmdSongModel* Songs;

 public slots:
  void ButtonReadClick();
  void ButtonOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Dialogs& dialogs_;
  MelodyRecord* target_ = nullptr;
  QString convertedName_;
};

}  // namespace vorivuv
