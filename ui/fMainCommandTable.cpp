// The ribbon commands of the main window, one row each. A row builds the
// command's button with its key tip, its context-menu item, connects both to
// its handler and enables both from its command state.

#include "ui/fMain.h"

using quorvel::Str;
using quorvel::editing::CommandStates;
using quorvel::ui::Command;
using quorvel::ui::CommandGroup;
using quorvel::ui::CommandMenuItem;
using quorvel::ui::kAlwaysEnabled;
using quorvel::ui::kNoMenuItem;

// Supplies the ribbon's groups, which the rows of commandRows() refer to by name: a row's group
// string, such as "tbSites", has to match the first field of an entry here. Being static, both
// functions can fill m_commands through its default initializer, before the constructor body runs
// buildWindow().
std::span<const CommandGroup> TQVLMainForm::commandGroups()
{
    // Static storage is required, because the returned span only points at the array and a local
    // one would be gone on return.
    static constexpr CommandGroup groups[] = {
        {"tbFile", Str::GroupFile},   {"tbSites", Str::GroupSites},   {"tbPages", Str::GroupPages},
        {"tbCheck", Str::GroupCheck}, {"tbExport", Str::GroupExport},
    };
    return groups;
}

// Handlers are private members, which can be named here because this function belongs to the class
// too.
std::span<const Command<TQVLMainForm>> TQVLMainForm::commandRows()
{
    using Form = TQVLMainForm;
    // The key letters differ across all rows, and a new row needs an unused one: Add is 'A' for
    // sites but 'J' for pages, though both share one caption. Example: bDelSite sits in "tbSites",
    // its button and its "puSites" item both run bDelSiteClick, and both follow
    // CommandStates::deleteSite whenever applyCommandStates() runs. Rows with kAlwaysEnabled
    // ignore those states; before a successful start-up their handlers return early in run().
    static constexpr Command<Form> rows[] = {
        // clang-format off
        {"bNewFile", Str::CmdNew, "new", 'N', "tbFile", &Form::bNewFileClick, kNoMenuItem, kAlwaysEnabled},
        {"bOpenFile", Str::CmdOpen, "open", 'O', "tbFile", &Form::bOpenFileClick, kNoMenuItem, kAlwaysEnabled},
        {"bSaveFile", Str::CmdSave, "save", 'S', "tbFile", &Form::bSaveFileClick, kNoMenuItem,
         &CommandStates::save},
        {"bCloseFile", Str::CmdClose, "close", 'C', "tbFile", &Form::bCloseFileClick, kNoMenuItem,
         &CommandStates::close},
        {"bMergeFile", Str::CmdMerge, "merge", 'M', "tbFile", &Form::bMergeFileClick, kNoMenuItem,
         &CommandStates::merge},
        {"bImportFile", Str::CmdImport, "import", 'I', "tbFile", &Form::bImportFileClick, kNoMenuItem,
         kAlwaysEnabled},
        {"bNewSite", Str::CmdAdd, "site-add", 'A', "tbSites", &Form::bNewSiteClick,
         {"puSites", "puAddSites", Str::MenuAdd, "plus-square", 0}, &CommandStates::addSite},
        {"bDelSite", Str::CmdDelete, "site-delete", 'D', "tbSites", &Form::bDelSiteClick,
         {"puSites", "puDelSites", Str::MenuDelete, "minus-square", 1}, &CommandStates::deleteSite},
        {"bEditSite", Str::CmdEdit, "site-edit", 'E', "tbSites", &Form::bEditSiteClick,
         {"puSites", "puEditSites", Str::MenuEdit, "wrench-square", 2}, &CommandStates::editSite},
        {"bAddPage", Str::CmdAdd, "page-add", 'J', "tbPages", &Form::bAddPageClick,
         {"puPages", "puAddPage", Str::MenuAdd, "plus-circle", 0}, &CommandStates::addPage},
        {"bDelPage", Str::CmdDelete, "page-delete", 'K', "tbPages", &Form::bDelPageClick,
         {"puPages", "puDelPage", Str::MenuDelete, "minus-circle", 1}, &CommandStates::deletePage},
        {"bEditPage", Str::CmdEdit, "page-edit", 'L', "tbPages", &Form::bEditPageClick,
         {"puPages", "puEditPage", Str::MenuEdit, "wrench-circle", 2}, &CommandStates::editPage},
        {"bCheck", Str::CmdCheck, "check", 'P', "tbCheck", &Form::bCheckClick, kNoMenuItem,
         &CommandStates::check},
        {"bExport", Str::CmdExport, "export", 'X', "tbExport", &Form::bExportClick, kNoMenuItem,
         &CommandStates::exportReport},
        {"bCompare", Str::CmdCompare, "compare", 'R', "tbExport", &Form::bCompareClick, kNoMenuItem,
         &CommandStates::compare},
        // clang-format on
    };
    return rows;
}
