#pragma once

#include <QString>

namespace kovrex {

// Where the workbench keeps the files it writes and reads back (Retornos, Temp, Para_Cancelar):
// the program folder unless told otherwise. The device library, HELP and Schemas stay in the
// program folder whatever the work folder is.
//
// A program folder that cannot be written (an installed program in a read-only folder) sends the
// three folders to the user's data folder ($XDG_DATA_HOME/kovrex, on Windows
// %LOCALAPPDATA%\Kovrex); a front end asks where they went and why, and says so.
struct WorkFolder
{
    enum class Origin {
        ProgramFolder, // the program folder, as the window has always had it
        Chosen,        // named by the front end (an option, a variable)
        UserData,      // the program folder cannot be written: the user's data folder
    };

    QString path; // with a trailing "/"
    Origin origin = Origin::ProgramFolder;
    // For UserData: the program folder and why it could not be written (the system's words).
    QString programFolder;
    QString reason;

    // The work folder of a program folder: the program folder itself when a file can be created
    // in it (or when it does not exist, which leaves the reading of every path to the caller),
    // otherwise the user's data folder.
    static WorkFolder forProgramFolder(const QString &programFolder);
    // A folder the front end named: made absolute against the current folder, kept as given.
    static WorkFolder chosen(const QString &folder);
    // The user's data folder for the work folder ($XDG_DATA_HOME/kovrex, %LOCALAPPDATA%\Kovrex).
    static QString userDataFolder();

    // One line of Portuguese for a status bar or a --verbose line: where the files go, and why
    // when the folder is not the program folder. Empty for the program folder.
    QString description() const;
};

} // namespace kovrex
