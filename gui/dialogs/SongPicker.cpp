#include "dialogs/SongPicker.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "melody/Sjis.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "widgets/FormKit.h"

namespace vorivuv {

namespace {

QString FromSjis(const std::string& s) { return QString::fromStdString(Cp932ToUtf8(s)); }

const char* const kColumns[] = {"曲名", "アーティスト", "ジャンル", "国", "音楽データ"};

const QString kEmptyHint = QStringLiteral("「読み込み」を押して、音ぷっとの音楽データファイル（.OMD）を選んでください");

// The country code as a name where we know it.
QString CountryName(const std::string& code) { return code == "81" ? QStringLiteral("日本") : FromSjis(code); }

// Why the bytes are not .OMD text, or empty when they may be: .OMD files are Shift-JIS
// text. NUL bytes mean a binary file (an image, a .MLD); valid UTF-8 with characters of
// three bytes is text saved as UTF-8, which would list as garbage.
QString NotOmdText(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return QStringLiteral("テキストファイルではありません");
  const bool wide = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
  if (wide && IsValidUtf8(bytes)) return QStringLiteral("UTF-8 で書かれています。Shift-JIS で保存したファイルを選んでください");
  return {};
}

}  // namespace

void OmdSongModel::setSongs(std::vector<OmdSong> songs) {
  beginResetModel();
  songs_ = std::move(songs);
  endResetModel();
}

int OmdSongModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(songs_.size());
}

int OmdSongModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 5; }

QVariant OmdSongModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const OmdSong& s = songs_[static_cast<size_t>(index.row())];
  switch (index.column()) {
    // The mark is shown at the front, where it is seen without scrolling.
    case 0: return s.marked() ? QStringLiteral("× ") + FromSjis(s.title) : FromSjis(s.title);
    case 1: return FromSjis(s.artist);
    case 2: return FromSjis(s.genre);
    case 3: return CountryName(s.country);
    case 4: return FromSjis(s.notes);
    default: return {};
  }
}

QVariant OmdSongModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5) return {};
  return QString::fromUtf8(kColumns[section]);
}

TInOnPut::TInOnPut(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("音ぷっとの音楽データファイル"));
  resize(459, 320);

  setFont(FormFont());
  StaticText1 = Named(new QLabel(kEmptyHint, this), "StaticText1");

  Songs = new OmdSongModel(this);
  ListView1 = Named(new QTreeView(this), "ListView1");
  ListView1->setModel(Songs);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setUniformRowHeights(true);  // keeps a list of thousands of songs quick
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setColumnWidth(1, 85);
  ListView1->setColumnWidth(2, 85);
  ListView1->setColumnWidth(4, 85);

  ButtonRead = Named(new QPushButton(QStringLiteral("読み込み"), this), "ButtonRead");
  const TOkCancel buttons = MakeOkCancel(this, "ButtonOK", "ButtonCancel");
  ButtonOK = buttons.ok;
  ButtonCancel = buttons.cancel;
  buttons.row->insertWidget(0, ButtonRead);  // bottom left; OK and キャンセル bottom right

  // The list fills the window and follows its size.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StaticText1);
  layout->addWidget(ListView1, 1);
  layout->addLayout(buttons.row);

  connect(ButtonRead, &QPushButton::clicked, this, &TInOnPut::ButtonReadClick);
  connect(ButtonOK, &QPushButton::clicked, this, &TInOnPut::ButtonOKClick);
  // Double-click or Enter on a song picks it, as OK does; Enter may come while the song
  // under the focus frame is only the current one, not yet selected (the list as it opens).
  connect(ListView1, &QTreeView::activated, this, [this](const QModelIndex& index) {
    ListView1->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ButtonOKClick();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInOnPut::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnDesktop(this);
}

bool TInOnPut::Run(MelodyRecord& record) {
  target_ = &record;
  convertedName_.clear();
  const bool converted = exec() == QDialog::Accepted;
  target_ = nullptr;
  return converted;
}

bool TInOnPut::ReadFile(const QString& path) {
  Songs->setSongs({});
  StaticText1->setText(path);
  std::string bytes;
  if (const QString why = ReadUserFile(path, kMaxFileBytes, QStringLiteral("大きすぎて音ぷっとの音楽データファイルではありません"), bytes);
      !why.isEmpty()) {
    dialogs_.errorReport(this, why);
    return false;
  }
  if (const QString why = NotOmdText(bytes); !why.isEmpty()) {
    dialogs_.errorReport(this, QStringLiteral("「%1」は音ぷっとの音楽データファイルではありません。\n%2")
                                   .arg(QFileInfo(path).fileName(), why));
    StaticText1->setText(kEmptyHint);
    return false;
  }
  std::vector<OmdSong> songs;
  for (const std::string_view line : OmdLines(bytes)) songs.push_back(ReadOmdSong(line));
  if (songs.empty()) StaticText1->setText(path + QStringLiteral("\nこのファイルには曲がありません"));
  Songs->setSongs(std::move(songs));
  ListView1->resizeColumnToContents(0);
  return true;
}

void TInOnPut::ButtonReadClick() {
  const auto path = dialogs_.openFile(
      this, {QStringLiteral("音ぷっと音楽データファイル(*.OMD)|*.OMD"), QStringLiteral("OMD"), StaticText1->text()});
  if (path) ReadFile(*path);
}

void TInOnPut::ButtonOKClick() {
  const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    dialogs_.messageBox(this, QStringLiteral("対象データを選択してください"), ApplicationTitle(), MsgButtons::Ok,
                        MsgIcon::Exclamation);
    return;
  }
  const OmdSong& song = Songs->song(selected.first().row());
  if (song.marked()) {
    dialogs_.messageBox(this, QString::fromStdString(UnconvertibleSongText("\r\n")), ApplicationTitle(),
                        MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  if (target_ == nullptr) return;
  const OmdResult result = OmdToMld(*target_, song.notes);
  if (!result.ok) {
    dialogs_.errorReport(this, QString::fromStdString(result.message));
    return;
  }
  convertedName_ = FromSjis(OmdMelodyName(song));
  accept();
}

}  // namespace vorivuv
