#pragma once

#include <memory>

#include <QString>

class MainWindow;
class TestKeyboardBackend;

// The program's main window in this process, built and shown as start-up does, over a copy of the indexed bench
// database, with the keyboard reader fed by a test back end. Made on first use; the start-up chain (against the
// development service named by the settings) has run its course, so the reader is connected.
class BenchWindow final
{
public:
    // Null when the window could not be brought up; the reason is printed.
    static BenchWindow* instance();
    // Closes the window while the application still exists.
    static void release();

    ~BenchWindow();
    Q_DISABLE_COPY_MOVE(BenchWindow)

    MainWindow& window();
    TestKeyboardBackend& keyboard();
    // Lets the event loop run until nothing more is waiting, so that a timing starts from a quiet window.
    static void settle();

private:
    BenchWindow() = default;
    static std::unique_ptr<BenchWindow>& holder();
    bool bringUp();

    TestKeyboardBackend* m_keyboard = nullptr;
    std::unique_ptr<MainWindow> m_window;
};
