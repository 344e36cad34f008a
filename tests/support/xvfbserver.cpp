#include "xvfbserver.h"

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbServer::XvfbServer(const QString& screen)
    : m_screen(screen)
{
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

bool XvfbServer::start()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    const std::string writeEnd = std::to_string(fds[1]);
    const std::string screen = m_screen.toStdString();
    m_pid = fork();
    if (m_pid == 0) {
        // The write end must survive the exec: Xvfb writes its display number to it once it is ready.
        fcntl(fds[1], F_SETFD, 0);
        // Nor may it outlive a test process that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-nolisten", "tcp", "-screen", "0", screen.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        m_error = QStringLiteral("cannot fork for Xvfb");
        return false;
    }
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_error = QStringLiteral("Xvfb did not start (is it installed?)");
        return false;
    }
    m_display = QStringLiteral(":") + QString::fromStdString(number);
    return true;
}

QString XvfbServer::display() const
{
    return m_display;
}

QString XvfbServer::errorString() const
{
    return m_error;
}
