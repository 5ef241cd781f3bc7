/*
 * Makes Japanese the default locale and installs Qt's own Japanese catalogue on the application,
 * once.
 */
#include "services/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorivuv {

namespace {
const char kTranslatorName[] = "qtbase_ja";
}  // namespace

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallQtJapanese(QCoreApplication& app) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  // The object name marks an already installed translator, so a repeated call returns true without
  // loading again; the locale is still set.
  if (app.findChild<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly) != nullptr) return true;
  // Owned by the application, which it serves until the end.
  auto* translator = new QTranslator(&app);
  translator->setObjectName(QLatin1String(kTranslatorName));
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), QtTranslationsFolder())) {
    // A failed load leaves no stray child, so a later call tries again.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace vorivuv
