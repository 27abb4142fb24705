// AfxReplaceable: a call to the system that tests may answer instead. It holds the system's
// function and the one installed in its place; installing an empty function puts the
// system's back. Every such seam of the program (message boxes, file and colour dialogs,
// the shell, the tray icon, the keystroke hook) is one of these behind a setter of the
// form Afx<...>Function Set(...), which returns the function it replaces.
#pragma once

#include <utility>

template <typename Function> class AfxReplaceable {
  public:
    explicit AfxReplaceable(Function system) : System(system), Installed(std::move(system)) {}

    Function Replace(Function function) {
        Function previous = std::move(Installed);
        Installed = function ? std::move(function) : System;
        return previous;
    }

    template <typename... Arguments> auto operator()(Arguments&&... arguments) const {
        return Installed(std::forward<Arguments>(arguments)...);
    }

  private:
    Function System;
    Function Installed;
};
