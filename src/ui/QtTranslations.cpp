#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

QString g_folder;

} // namespace

bool QtTranslations::install(QCoreApplication &application)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(u"translations"_s),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // qtbase_pt_BR.qm holds the texts of the widgets; a deployed Qt may carry instead the
    // catalogue qt_pt_BR.qm, which loads qtbase_pt_BR.qm beside it.
    for (const QString &folder : folders) {
        for (const QString &catalogue : {u"qtbase"_s, u"qt"_s}) {
            auto *translator = new QTranslator(&application);
            if (translator->load(brazil, catalogue, u"_"_s, folder) &&
                QCoreApplication::installTranslator(translator)) {
                g_folder = folder;
                return true;
            }
            delete translator;
        }
    }
    return false;
}

QString QtTranslations::folder()
{
    return g_folder;
}

} // namespace kovrex::ui
