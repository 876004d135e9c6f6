# What a user does with the atlas on a desktop, one function a scenario. Points inside
# windows are in the window's own coordinates on a 1600 x 1000 screen with DejaVu fonts.

# The map picture where no panel lies over it.
MAP_REGION=1000x560+470+260

# The map browser, found by its size: 973 x 754 as a rule, but on a slow machine its width has
# been laid out a few pixels wider (978) before the window showed.
BROWSER_WINDOW=" 9[67][0-9] 754 VelmoraAtlas$"

# The product chooser takes the click on the select button of the sample atlas card; on a
# first start the federal-state dialog ("Einstellungen") follows, its id in WIN. Both are
# found by their titles, CHOOSER_TITLE and SETTINGS_TITLE in another language. The button
# sits 84 pixels left of the chooser's right edge, and the window manager may still be
# maximising the chooser when it first shows: the button is found from the width the window
# has at each try, and a click that came too early is repeated.
choose_product()
{
    local chooser width i j line
    wait_window " ${CHOOSER_TITLE:-Produktauswahl}$" 40
    chooser=$WIN
    for i in $(seq 10); do
        if xdotool getwindowgeometry "$chooser" >/dev/null 2>&1; then
            width=$(geometry_of "$chooser" | cut -d' ' -f3)
            click_in "$chooser" $((width - 84)) 360
        fi
        for j in $(seq 15); do
            line=$(windows | grep -E -- " ${SETTINGS_TITLE:-Einstellungen}$" | head -1)
            [ -n "$line" ] && { WIN="${line%% *}"; return 0; }
            sleep 0.2
        done
    done
    wait_window " ${SETTINGS_TITLE:-Einstellungen}$" 1
}

# A first start up to the map browser (its id in WIN), the federal state taken as offered.
first_start()
{
    desktop_start
    atlas_start
    choose_product
    xdotool windowactivate --sync "$WIN" key Return
    wait_window "$BROWSER_WINDOW" 20
}

# Opens the world map "Welt - Staaten" from the browser (id in WIN) by its list entry;
# the layer panel's id goes to WIN.
open_world_map()
{
    sleep 1
    double_click_for_window "$WIN" 150 551 " Navigator$" 30
    sleep 3
    wait_window " 400 293 VelmoraAtlas$" 30
}

scenario_first_start()
{
    local dialog x y w h changed conf="$OUT/documents/VelmoraAtlas/VelmoraAtlas.conf"
    desktop_start
    atlas_start
    choose_product
    dialog=$WIN
    sleep 2
    [ "$(topmost)" = "$dialog" ] || fail "the federal-state dialog is not the topmost window"
    shot dialog-open
    read -r x y w h <<<"$(geometry_of "$dialog")"
    # A choice typed into the focused box: "Bay" picks Bayern, Enter takes it.
    xdotool type --delay 150 "Bay"
    xdotool key Return
    sleep 2
    shot dialog-closed
    # Had the dialog lain under the browser, closing it would change nothing on the screen.
    changed=$(pixels_differing dialog-open dialog-closed "$((w - 20))x$((h - 20))+$((x + 10))+$((y + 10))")
    [ "$changed" -gt $((w * h / 4)) ] || fail "the dialog's pixels were not on the screen ($changed differ)"
    # The browser takes clicks: a map opens from its list.
    wait_window "$BROWSER_WINDOW" 20
    open_world_map
    atlas_quit
    grep -q '^plattform\\bundesland=Bayern$' "$conf" \
        || fail "the typed federal state was not taken: $(grep bundesland "$conf")"
}

scenario_layer_switch()
{
    local panel
    first_start
    open_world_map
    panel=$WIN
    shot labels-shown
    click_in "$panel" 257 119
    sleep 3
    shot labels-hidden
    [ "$(pixels_differing labels-shown labels-hidden $MAP_REGION)" -gt 2000 ] \
        || fail "unticking \"Beschriftung\" left the map unchanged"
    click_in "$panel" 257 119
    sleep 3
    shot labels-again
    [ "$(pixels_differing labels-shown labels-again $MAP_REGION)" -lt 200 ] \
        || fail "ticking \"Beschriftung\" again did not bring the labels back"
}

scenario_save_scene()
{
    local panel scene="$OUT/documents/VelmoraAtlas/Szenen/Meine Reise.vl"
    first_start
    open_world_map
    wait_window " 540 39 VelmoraAtlas$" 30
    click_in "$WIN" 78 18
    wait_window " 273 443 VelmoraAtlas$" 30
    panel=$WIN
    click_in "$panel" 107 77
    xdotool type --delay 60 "Meine Reise"
    shot name-typed
    click_in "$panel" 235 420
    for _ in $(seq 50); do [ -f "$scene" ] && return 0; sleep 0.2; done
    ls -R "$OUT/documents" >&2
    fail "no scene file \"Meine Reise.vl\" after typing its name and saving"
}

scenario_split_view()
{
    first_start
    open_world_map
    wait_window " 540 39 VelmoraAtlas$" 30
    click_in "$WIN" 147 18
    wait_window "$BROWSER_WINDOW" 20
    double_click_in "$WIN" 150 551
    sleep 5
    shot split
    atlas_quit
    atlas_start
    sleep 15
    atlas_running || fail "the program crashed on the start after quitting in split view"
    shot restarted
    # Both halves show their maps again as they were before quitting, in full detail.
    [ "$(pixels_differing split restarted 700x380+840+340)" -lt 20000 ] || fail "split view was not restored"
    # (right of the layer panel, whose restored height may differ)
    [ "$(pixels_differing split restarted 320x330+450+340)" -lt 10000 ] \
        || fail "the left map of the restored split view is not drawn as before"
}

scenario_leftover_pid()
{
    local box
    desktop_start
    mkdir -p "$OUT/documents/VelmoraAtlas"
    # The id of a process that has ended: the last run did not end cleanly.
    sh -c 'echo $$' >"$OUT/documents/VelmoraAtlas/VelmoraAtlas.pid"
    atlas_start
    wait_window " 500 212 VelmoraAtlas$" 30
    box=$WIN
    sleep 2
    [ "$(topmost)" = "$box" ] || fail "the start-up box is not the topmost window"
    shot box
    xdotool windowactivate --sync "$box" key Return
    wait_window " Produktauswahl$" 30
}

# Under an English locale the windows a new user meets speak English, as the titles the
# window manager shows tell: the chooser, the federal-state dialog and, after the browser
# is closed, a map with its navigator. The help box (no PDF viewer here, so the box that
# asks for one) is shot for a look by eye.
scenario_english()
{
    desktop_start
    ATLAS_LOCALE=en_GB.UTF-8 atlas_start
    CHOOSER_TITLE="Product selection" SETTINGS_TITLE="Settings" choose_product
    xdotool windowactivate --sync "$WIN" key Return
    wait_window " Velmora Weltatlas$" 20
    windows | grep -q -E " (Produktauswahl|Einstellungen)$" && fail "a German window title is left"
    xdotool mousemove 1293 37 click 1
    wait_window " 500 [0-9]+ VelmoraAtlas$" 30
    sleep 1
    shot help-box
    xdotool windowactivate --sync "$WIN" key Return
    sleep 1
    windows | grep -q " 500 [0-9]* VelmoraAtlas$" && fail "the help box did not close on Enter"
    return 0
}

# Types into the top bar's search field and presses Enter.
search_for()
{
    xdotool mousemove 1460 37 click 1 sleep 0.3 key ctrl+a type --delay 60 "$1"
    xdotool key Return
}

# A map opened from the page search and one opened from a search hit both come with their
# panels; the search itself hides them and shows the search window, not an empty one.
scenario_search_map()
{
    local browser results
    first_start
    search_for 20
    sleep 3
    wait_window "$BROWSER_WINDOW" 30
    browser=$WIN
    shot page-20
    # The page's map on the double page.
    double_click_for_window "$browser" 280 414 " Navigator$" 30
    wait_window " 400 293 VelmoraAtlas$" 30
    search_for Berlin
    wait_window " 800 490 VelmoraAtlas$" 20
    results=$WIN
    sleep 2
    shot search-window
    windows | grep -q -E " (Navigator|400 293 VelmoraAtlas)$" && fail "the map panels stayed beside the search window"
    windows | grep -q -E "^[0-9]+ 0 0 100 30 " && fail "an empty window stands at the top left"
    # The second hit, "Berlin (DE)" on the world map: another map than the one shown.
    double_click_for_window "$results" 205 146 " Navigator$" 15
    wait_window " 400 293 VelmoraAtlas$" 30
    shot map-from-hit
    windows | grep -q " 800 490 VelmoraAtlas$" && fail "the search window stayed open over the map"
    return 0
}

# A first start in English up to the world map, whose map toolbar's id goes to WIN.
english_world_map()
{
    desktop_start
    ATLAS_LOCALE=en_GB.UTF-8 atlas_start
    CHOOSER_TITLE="Product selection" SETTINGS_TITLE="Settings" choose_product
    xdotool windowactivate --sync "$WIN" key Return
    wait_window " [0-9]+ 754 VelmoraAtlas$" 20
    sleep 1
    double_click_for_window "$WIN" 150 551 " Navigator$" 30
    sleep 3
    wait_window " 540 39 VelmoraAtlas$" 30
}

# Opens the exercise chooser from the map toolbar ("Tasks"), its id in CHOOSER, and ticks
# the first category of the lesson kind the chooser shows after $1 presses of Down in the
# kind box (0: Drag'n'Drop, 1: GeoDart); then presses Start.
start_exercise()
{
    click_in "$WIN" 321 18
    wait_window " 404 [0-9]+ VelmoraAtlas$" 30
    CHOOSER=$WIN
    sleep 1
    if [ "$1" -gt 0 ]; then
        click_in "$CHOOSER" 232 54
        sleep 1
        xdotool key Down Return
        sleep 2
    fi
    shot chooser
    click_in "$CHOOSER" 20 132
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$CHOOSER")"
    click_in "$CHOOSER" 232 $((HEIGHT - 19))
}

# Pixels of colour $2 (within 12 %) in region $3 ("WxH+X+Y") of screenshot $1.
pixels_of_colour()
{
    convert "$(shot_path "$1")" -crop "$3" +repage -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}

# In English the chooser lists the map's exercise categories in English, and a ticked one
# starts its lesson: the lesson window comes.
scenario_english_exercise()
{
    english_world_map
    start_exercise 0
    wait_window " Drag'n'Drop$" 20
    shot lesson
}

# GeoDart's target shows up where the user sees it, beside the game window and without
# moving any window: red rings on the map outside the game window.
scenario_geodart_target()
{
    local game x y w h red
    english_world_map
    start_exercise 1
    wait_window " Geodart$" 20
    game=$WIN
    sleep 12
    shot target
    read -r x y w h <<<"$(geometry_of "$game")"
    # The map left of the game window, below the top bar.
    red=$(pixels_of_colour target "srgb(205,30,35)" "$((x - 10))x800+0+110")
    [ "$red" -gt 500 ] || fail "no dart target beside the game window ($red red pixels)"
}

# A search hit opens its map on the place, marked and not covered: "Muenchen" finds
# München, whose red outline lies in the middle of the view, and no window of the program
# lies over that middle.
scenario_search_place()
{
    local results line id x y w h name red
    english_world_map
    search_for Muenchen
    wait_window " 800 490 VelmoraAtlas$" 20
    results=$WIN
    sleep 2
    shot results
    # The first hit: "München" on the Germany map.
    double_click_for_window "$results" 205 120 " Navigator$" 15
    sleep 4
    shot place
    windows | grep -q " 800 490 VelmoraAtlas$" && fail "the search window stayed open over the map"
    while read -r id x y w h name; do
        [ "$name" = "Velmora Weltatlas" ] && continue
        if [ 800 -ge "$x" ] && [ 800 -lt $((x + w)) ] && [ 530 -ge "$y" ] && [ 530 -lt $((y + h)) ]; then
            fail "window '$name' ($x,$y ${w}x$h) covers the found place"
        fi
    done < <(windows)
    red=$(pixels_of_colour place "srgb(220,60,60)" "80x80+760+490")
    [ "$red" -gt 20 ] || fail "no marker on the found place ($red red pixels)"
}

# Updates from the content server's stand-in while a map is open: "Check for updates",
# "Load selection", and after the run the map page has its toolbar, tools, layers and
# navigator again. The update is installed into the material folder, so the scenario works
# on a copy of the sample, beside its own folder.
scenario_download_update()
{
    local home settings server_log
    [ -x "${CONTENTSERVER:-}" ] || fail "the content server's stand-in is not built"
    rm -rf "$OUT-sample"
    cp -a "$SAMPLE" "$OUT-sample"
    SAMPLE="$OUT-sample"
    desktop_start
    settings="$OUT/documents/VelmoraAtlas/VelmoraAtlas.conf"
    server_log="$OUT/contentserver.log"
    mkdir -p "$(dirname "$settings")"
    "$CONTENTSERVER" --root "$SAMPLE/server" --settings "$settings" \
        --tls "$(dirname "$CONTENTSERVER")/standin-cert.pem" "$(dirname "$CONTENTSERVER")/standin-key.pem" \
        >"$server_log" 2>&1 &
    SERVER_PID=$!
    trap 'kill "$SERVER_PID" 2>/dev/null; stop_all' EXIT
    local i
    for i in $(seq 50); do [ -s "$server_log" ] && break; sleep 0.1; done
    [ -s "$server_log" ] || fail "the content server's stand-in did not start"
    atlas_start
    # The chooser shows from the saved list; the server's list comes after it, and its
    # download-only products' starter packages are fetched meanwhile.
    wait_window " Produktauswahl$" 150
    choose_product
    xdotool windowactivate --sync "$WIN" key Return
    wait_window "$BROWSER_WINDOW" 30
    local browser=$WIN
    # A first start checks for updates, and the stand-in has some: the question comes once
    # the federal-state choice is closed. It is declined; the downloads page asks below.
    wait_window " 500 192 VelmoraAtlas$" 60
    click_in "$WIN" 325 147
    sleep 2
    WIN=$browser
    open_world_map
    wait_window " 540 39 VelmoraAtlas$" 30
    # The download-only products are installed in the background; an update started before
    # that run ends finds the folders held by it.
    for i in $(seq 1200); do
        grep -q "starter packages of the new products were installed" "$OUT/program.log" && break
        sleep 0.1
    done
    grep -q "starter packages of the new products were installed" "$OUT/program.log" \
        || fail "the new products were not installed in the background"
    # "Mein Velmora", its downloads page, "Auf Aktualisierungen prüfen".
    xdotool mousemove 84 37 click 1
    wait_window " 800 490 VelmoraAtlas$" 30
    home=$WIN
    sleep 1
    click_in "$home" 360 122
    sleep 2
    click_in "$home" 646 419
    wait_window " 500 192 VelmoraAtlas$" 30
    click_in "$WIN" 424 147
    sleep 2
    shot offered
    # "Auswahl laden"; the run ends with its own notice.
    click_in "$home" 705 453
    sleep 3
    wait_window " 500 192 VelmoraAtlas$" 90
    shot loaded
    click_in "$WIN" 424 147
    sleep 3
    grep -q "GET /files/" "$server_log" || fail "nothing was downloaded"
    click_in "$home" 780 15
    sleep 5
    shot after
    local panel
    for panel in " Navigator$" " 540 39 VelmoraAtlas$" " 400 293 VelmoraAtlas$"; do
        windows | grep -q -E -- "$panel" || { windows >&2; fail "no window like '$panel' after the update"; }
    done
}
