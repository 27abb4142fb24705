# Picks a key combination for a key of the demonstration Zelvo.exe on the virtual keyboard,
# through the key settings dialog, with real clicks (xdotool). Source it after
# scripts/zelvo-drive.sh; it defines functions and changes nothing by itself. The points come
# from zelvo_load_points ("virtual-window", "virtual-key<hardware code>", "virtual-ok").

# A visible window of this width and height (the virtual keyboard centres itself over its
# opener, so its corner may differ from the computed one by a pixel).
window_sized() { visible_window_with "WIDTH HEIGHT" "$@"; }
zelvo_virtual_shown() {
    local window
    read -r -a window <<<"$(zelvo_point virtual-window)"
    window_sized "${window[2]}" "${window[3]}"
}
zelvo_virtual_gone() { ! zelvo_virtual_shown; }

# zelvo_virtual_click <hardware code>: a key of the virtual keyboard, then its settle wait.
zelvo_virtual_click() { zelvo_click "virtual-key$1" && sleep 0.6; }

# The virtual keyboard's OK: the choice goes to the key settings dialog.
zelvo_virtual_ok() { zelvo_click virtual-ok && until_true 10 zelvo_virtual_gone && sleep 0.3; }

