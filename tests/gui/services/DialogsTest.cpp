// The real message box: its buttons read as on a Japanese Windows, and the button
// pressed is the answer.
#include "services/Dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

TEST(QtDialogs, MessageBoxButtonsAreJapaneseAndAnswerWhatWasPressed) {
  test::QtTestApp();
  const struct {
    MsgButtons buttons;
    QStringList captions;  // in any order
    int press;             // index into captions
    MsgResult answer;
  } cases[] = {
      {MsgButtons::Ok, {"OK"}, 0, MsgResult::Ok},
      {MsgButtons::OkCancel, {"OK", "キャンセル"}, 1, MsgResult::Cancel},
      {MsgButtons::YesNo, {"はい(&Y)", "いいえ(&N)"}, 0, MsgResult::Yes},
      {MsgButtons::YesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, 1, MsgResult::No},
      {MsgButtons::YesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, 2, MsgResult::Cancel},
  };
  QtDialogs dialogs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.captions.join(' ').toStdString());
    QStringList seen;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        ADD_FAILURE() << "no message box";
        return;
      }
      QAbstractButton* pressed = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        seen << b->text();
        if (b->text() == c.captions[c.press]) pressed = b;
      }
      if (pressed == nullptr) {
        box->reject();
        return;
      }
      pressed->click();
    });
    const MsgResult answer =
        dialogs.messageBox(nullptr, QStringLiteral("本文"), QStringLiteral("VORIVUV"), c.buttons, MsgIcon::Question);
    seen.sort();
    QStringList expected = c.captions;
    expected.sort();
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(answer, c.answer);
  }
}

}  // namespace
}  // namespace vorivuv
