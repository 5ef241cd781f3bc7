// An X server of the test's own (Xvfb), on a display number it picks itself, reachable
// only through its local socket, and ended with the test. Optionally with a window
// manager on it, so that windows are framed, placed and activated as on a desktop, and
// never wait for a person to place them.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <string>

namespace vorivuv::test {

class XvfbServer {
 public:
  ~XvfbServer() {
    for (QProcess* p : {&windowManager_, &server_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  // The display name (":N"), or an empty string with the reason in `why`.
  QString start(std::string& why) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
      why = "Xvfb is not installed";
      return {};
    }
    // -noreset: the server stays as it is when its last client goes (the window manager
    // failing as it starts would otherwise reset it just as the test connects).
    server_.start(program, {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "800x600x24"});
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(15000)) number += server_.readAllStandardOutput();
    if (!number.contains('\n')) {
      why = "Xvfb did not start";
      return {};
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    return display_;
  }

  // Starts the first window manager found (twm); false when none is installed.
  bool startWindowManager() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("twm"));
    if (program.isEmpty() || display_.isEmpty()) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));  // its title fonts in one charset
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    // New windows are placed where they ask or anywhere: by default twm waits for a person
    // to place each one, with the server grabbed meanwhile. Fonts any X server has.
    if (!config_.open()) return false;
    config_.write(
        "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\n"
        "IconManagerFont \"fixed\"\nNoGrabServer\nRandomPlacement\nUsePPosition \"on\"\n");
    config_.flush();
    windowManager_.start(program, {QStringLiteral("-f"), config_.fileName()});
    return windowManager_.waitForStarted(5000);
  }

 private:
  QProcess server_;
  QProcess windowManager_;
  QTemporaryFile config_;
  QString display_;
};

}  // namespace vorivuv::test
