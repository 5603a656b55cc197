// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

namespace {
// A function-local static is built on its first use, so a handler can be installed before any
// other static object of the program exists.
Msg::Handler& handler()
{
    static Msg::Handler h;
    return h;
}
Msg::Handler& answerer()
{
    static Msg::Handler a;
    return a;
}
} // namespace

Msg::Handler Msg::SetAnswerer(Handler a)
{
    // The previous answerer is moved out and handed back so a caller can put it back later.
    Handler old = std::move(answerer());
    answerer() = std::move(a);
    return old;
}

Msg::Handler Msg::SetHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

int ShowMessageBox(const QString& text, int kind, int, int, Msg::Buttons buttons)
{
    // The answerer is asked first, so it still answers after the program's start installs its box
    // as the handler.
    if (answerer())
        return answerer()(text, kind, buttons);
    if (handler())
        return handler()(text, kind, buttons);
    // With neither set, any set holding OK answers OK (1); QuestionSet lacks OK and so answers No
    // (7).
    return (buttons & Msg::mbOK) ? Msg::mrOk : Msg::mrNo;
}
