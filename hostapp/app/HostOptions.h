#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// tahost's command line.
struct HostOptions {
    QString database;       // --db PATH or a postgresql:// URI; empty = the demo database
    bool demoData = false;  // --demo-data: fill an empty --db database with the demo data
    bool create = false;    // --create: a --db file that does not exist yet is created empty
    QString settingsFile;   // --ini PATH; empty = the default settings file
    QString user;           // --user NAME: log in without the dialog
    QString passwordFile;   // --password-file PATH
    QString dbPasswordFile; // --db-password-file PATH: the server database's password
    QString screenshot;     // --screenshot FILE: save a picture of the window and end
    QString logFile;        // --log-file PATH: the log goes there as well
    bool help = false;      // --help, -h
    bool version = false;   // --version, -v

    // Logs in without the dialog: a user is named or a picture is asked for.
    bool LoginWithoutDialog() const { return !user.isEmpty() || !screenshot.isEmpty(); }
    // Runs without a user at the screen: message boxes answer themselves.
    bool Unattended() const { return !screenshot.isEmpty(); }
};

// Parses the arguments (the first is the program); nothing and a message on a bad one.
std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error);
// The options' description for --help.
QString HostUsage();
// The program and its version for --version.
QString HostVersion();
