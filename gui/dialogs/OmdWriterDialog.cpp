#include "dialogs/OmdWriterDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "formats/OmdFields.h"
#include "melody/FileNames.h"
#include "melody/Sjis.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "widgets/FormKit.h"

namespace vorivuv {

namespace {

// The genres offered, in the order of the original's sorted list (Japanese collation:
// kana before kanji, the voiced and plain kana together).
const char* const kGenres[] = {
    "アニメソング", "インストゥルメンタル", "オルタナティブ", "クラシック", "クラブミュージック",
    "ゲームミュージック", "ジャズ", "その他", "ダンスミュージック", "テクノ", "ファンク", "フォーク",
    "フュージョン", "ブラックミュージック", "ポップス", "レゲエ", "ロック", "映画音楽", "演歌", "宗教音楽",
};

// Asked when the chosen file exists. The indents and gaps are full-width spaces.
const QString kReplaceQuestion = QStringLiteral(
    "ファイルが既にあります。置き換えますか？\r\n\r\n"
    "　　はい　　　：置き換える\r\n"
    "　　いいえ　　：追加する\r\n"
    "　　キャンセル：やめる");

QLabel* LabelFor(const QString& text, QWidget* control, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(control);
  return label;
}

std::string ToCp932(const QString& text) { return Utf8ToCp932(text.toStdString()); }

// Why a typed field cannot go into a song line as it stands: a character CP932 lacks, or
// one the .OMD reader would read back differently; nullopt when it can.
std::optional<std::string> FieldFault(const QString& text) {
  const std::string utf8 = text.toStdString();
  if (auto missing = FirstCharacterWithoutCp932(utf8)) return missing;
  return OmdFieldFault(Utf8ToCp932(utf8));
}

}  // namespace

QString ToOnTitle(const QString& currentFileName) {
  return QString::fromStdString(FileTitle(currentFileName.toStdString()));
}

TToOnPutDlg::TToOnPutDlg(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs) {
  setObjectName(QStringLiteral("ToOnPutDlg"));
  setWindowTitle(QStringLiteral("音ぷっと形式への保存"));

  ComboBoxCountry = Named(new QComboBox(this), "ComboBoxCountry");
  ComboBoxCountry->addItem(QStringLiteral("日本"));
  ComboBoxCountry->setCurrentIndex(0);

  ComboBoxJunle = Named(new QComboBox(this), "ComboBoxJunle");
  ComboBoxJunle->setEditable(true);
  // Typing a genre does not add it to the list, as in the original's combo box.
  ComboBoxJunle->setInsertPolicy(QComboBox::NoInsert);
  for (const char* genre : kGenres) ComboBoxJunle->addItem(QString::fromUtf8(genre));
  ComboBoxJunle->setCurrentIndex(-1);
  ComboBoxJunle->setEditText(QString());

  EditArtist = Named(new QLineEdit(this), "EditArtist");
  EditName = Named(new QLineEdit(this), "EditName");

  Memo1 = Named(new QPlainTextEdit(QStringLiteral("音ぷっとの曲データに変換します。"), this), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 3);

  const TOkCancel buttons = MakeOkCancel(this, "OKBtn", "CancelBtn");
  OKBtn = buttons.ok;
  CancelBtn = buttons.cancel;
  connect(OKBtn, &QPushButton::clicked, this, &TToOnPutDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* fields = new QGridLayout;
  fields->addWidget(LabelFor(QStringLiteral("国"), ComboBoxCountry, this), 0, 0);
  fields->addWidget(ComboBoxCountry, 0, 1);
  fields->addWidget(LabelFor(QStringLiteral("ジャンル"), ComboBoxJunle, this), 1, 0);
  fields->addWidget(ComboBoxJunle, 1, 1);
  fields->addWidget(LabelFor(QStringLiteral("アーティスト"), EditArtist, this), 2, 0);
  fields->addWidget(EditArtist, 2, 1);
  fields->addWidget(LabelFor(QStringLiteral("曲名"), EditName, this), 3, 0);
  fields->addWidget(EditName, 3, 1);
  fields->setColumnMinimumWidth(1, 240);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Memo1);
  top->addLayout(fields);
  top->addLayout(buttons.row);
  top->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border: the user cannot resize it
}

int TToOnPutDlg::ShowModal(const MelodyRecord& record, const QString& title) {
  EditName->setText(title);
  record_ = &record;
  const int result = exec();
  record_ = nullptr;
  return result;
}

TOmdSong TToOnPutDlg::Song() const {
  return {ToCp932(ComboBoxJunle->currentText()), ToCp932(EditArtist->text()), ToCp932(EditName->text())};
}

bool TToOnPutDlg::FieldsWritable() {
  const std::pair<QString, QWidget*> fields[] = {
      {QStringLiteral("ジャンル"), ComboBoxJunle}, {QStringLiteral("アーティスト"), EditArtist}, {QStringLiteral("曲名"), EditName}};
  for (const auto& [name, control] : fields) {
    auto* combo = qobject_cast<QComboBox*>(control);
    auto* edit = qobject_cast<QLineEdit*>(control);
    const QString text = combo ? combo->currentText() : edit->text();
    const std::optional<std::string> fault = FieldFault(text);
    if (!fault) continue;
    // Only a comma in the way (CP932 has every character by now): offer the full-width one.
    const QString commas = QString::fromStdString(Cp932ToUtf8(OmdFieldWithFullWidthCommas(ToCp932(text))));
    if (*fault == "','" && !FieldFault(commas)) {
      // The separator typed as text: full-width commas keep the field whole, if the user agrees.
      const QString question =
          name + QStringLiteral("に半角の「,」があります。音ぷっと形式では区切りになるため、全角の「，」にして保存しますか？");
      if (dialogs_.messageBox(this, question, ApplicationTitle(), MsgButtons::YesNo, MsgIcon::Question,
                              MsgResult::Yes) != MsgResult::Yes) {
        return false;
      }
      if (combo) combo->setEditText(commas);
      else edit->setText(commas);
      continue;
    }
    dialogs_.errorReport(this, name + QStringLiteral("の文字 ") + QString::fromStdString(*fault) +
                                   QStringLiteral(" は音ぷっと形式に書けません"));
    return false;
  }
  return true;
}

void TToOnPutDlg::OKBtnClick() {
  // A field the reader would misread is never written; the dialog stays open to mend it.
  if (!FieldsWritable()) return;
  FileDialogOptions options;
  options.filter = QStringLiteral("音楽データファイル(*.OMD)|*.OMD");
  options.defaultExtension = QStringLiteral("OMD");
  options.initialPath = lastFileName_;
  if (const std::optional<QString> fileName = dialogs_.saveFile(this, options)) {
    lastFileName_ = *fileName;
    WriteOmd(*fileName);
  }
  accept();
}

void TToOnPutDlg::WriteOmd(const QString& fileName) {
  if (record_ == nullptr) return;
  OmdWriteMode mode = OmdWriteMode::Replace;
  if (QFileInfo::exists(fileName)) {
    // Enter keeps what the file holds: adding is the default.
    switch (dialogs_.messageBox(this, kReplaceQuestion, ApplicationTitle(), MsgButtons::YesNoCancel,
                                MsgIcon::Question, MsgResult::No)) {
      case MsgResult::Yes:
        mode = OmdWriteMode::Replace;
        break;
      case MsgResult::No:
        mode = OmdWriteMode::Append;
        break;
      default:
        return;
    }
  }
  const int error = WriteOmdFile(LocalPath(fileName), *record_, Song(), mode);
  if (error != 0) dialogs_.errorReport(this, FileErrorText(error));
}

void TToOnPutDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnDesktop(this);
}

}  // namespace vorivuv
