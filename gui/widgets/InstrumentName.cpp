#include "widgets/InstrumentName.h"

#include <QEvent>
#include <QIntValidator>
#include <algorithm>
#include <QLineEdit>

#include "melody/GmInstruments.h"
#include "widgets/UpDown.h"

namespace vorivuv {

namespace {

// Takes the spinner's range; a number left unfinished or out of range ("0") goes back to
// the spinner's position when the box is left.
class PositionValidator final : public QIntValidator {
 public:
  PositionValidator(const TUpDown& spinner, QObject* parent)
      : QIntValidator(spinner.minimum(), spinner.maximum(), parent), spinner_(spinner) {}
  void fixup(QString& input) const override { input = QString::number(spinner_.position()); }

 private:
  const TUpDown& spinner_;
};

}  // namespace

TInstrumentName::TInstrumentName(TUpDown& spinner, QWidget* parent, int x, int y)
    : QLabel(parent), spinner_(spinner) {
  setObjectName(QStringLiteral("LabelMidiName"));
  move(x, y);
  QLineEdit* box = spinner_.buddy();
  box->setReadOnly(false);
  box->setValidator(new PositionValidator(spinner_, box));
  connect(box, &QLineEdit::editingFinished, this, [this, box] { spinner_.moveTo(box->text().toInt()); });
  // The box shows every position the spinner takes, and the window's refresh writes it.
  connect(box, &QLineEdit::textChanged, this, [this] { showName(); });
  parent->installEventFilter(this);
  fitToParent();
  showName();
}

void TInstrumentName::showName() {
  bool ok = false;
  const int number = spinner_.buddy()->text().trimmed().toInt(&ok);
  const QString name = ok ? QString::fromUtf8(GmInstrumentName(number).data(),
                                              static_cast<qsizetype>(GmInstrumentName(number).size()))
                          : QString();
  setToolTip(name);
  spinner_.buddy()->setToolTip(name);
  setText(fontMetrics().elidedText(name, Qt::ElideRight, width()));
}

void TInstrumentName::fitToParent() {
  resize(std::max(0, parentWidget()->width() - x() - 4), fontMetrics().height());
}

bool TInstrumentName::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    fitToParent();
    showName();
  }
  return QLabel::eventFilter(watched, event);
}

}  // namespace vorivuv
