#pragma once

#include "support/ScriptedPrompts.h"
#include "ui/EntryListView.h"
#include "ui/fMain.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace quorvel::testing {

/// A main window started over a temporary program folder that holds one
/// catalogue, answering its dialogs from a script.
struct StartedWindow {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<TQVLMainForm> window;

    explicit StartedWindow(const QByteArray& catalogue)
    {
        QFile file(dir.filePath(QStringLiteral("test.dnfg")));
        file.open(QIODevice::WriteOnly);
        file.write(catalogue);
        file.close();
        window = std::make_unique<TQVLMainForm>(&prompts, dir.path() + u'/');
        window->FormCreate();
        window->show();
    }

    template <typename T>
    T* get(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QToolButton* button(const char* name) const { return get<QToolButton>(name); }
    QAction* item(const char* name) const { return get<QAction>(name); }
    ui::EntryListView* list(const char* name) const { return get<ui::EntryListView>(name); }

    /// Clicks a row the way a user does.
    void clickRow(const char* listName, int row) const
    {
        ui::EntryListView* view = list(listName);
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

}  // namespace quorvel::testing
