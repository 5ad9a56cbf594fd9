#pragma once

class QCoreApplication;
class QString;

namespace kovrex::ui {

// Qt's own texts in Portuguese (Brazil): the file dialog, the buttons of message boxes, the
// context menus of edits. The workbench speaks Portuguese whatever the system's language.
class QtTranslations
{
public:
    // Installs Qt's pt_BR translations into the application, taken from the folder
    // "translations" in the program folder (a program deployed with its own Qt) or else from
    // Qt's translations folder, and makes pt_BR the default locale. False when no translation
    // file was found: Qt's texts then stay in English.
    static bool install(QCoreApplication &application);
    // Where the translations were read from (empty before install or when none were found).
    static QString folder();
};

} // namespace kovrex::ui
