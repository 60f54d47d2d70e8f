# Puts the page together in SITE: the page's files, the compiled game and the asset pack's
# bundles under hashed names with build.json, their manifest (bundle.mjs), the app icons of the
# pack, the web app manifest and the service worker with this build's version and shell files.
file(MAKE_DIRECTORY "${SITE}" "${SITE}/icons")
string(REPLACE "," ";" PAGE_FILES "${PAGE_FILES}")
set(files "./")  # the page itself, kept under its folder's address
foreach(f IN LISTS PAGE_FILES)
  if(NOT f STREQUAL "index.html")
    file(COPY_FILE "${PAGE_DIR}/${f}" "${SITE}/${f}" ONLY_IF_DIFFERENT)
    list(APPEND files "${f}")
  endif()
endforeach()
execute_process(
  COMMAND "${NODE}" "${SCRIPTS}/bundle.mjs" --plan "${SCRIPTS}/bundles.txt" --assets "${ASSETS}"
          --code "${GAME_DIR}" --site "${SITE}" --out "${SITE}/build.json"
  RESULT_VARIABLE bundled)
if(NOT bundled EQUAL 0)
  message(FATAL_ERROR "The asset pack could not be cut into bundles")
endif()
file(SHA256 "${SITE}/build.json" hashes)
# What builds before the bundles left (the names without a hash, the pack in one file).
file(REMOVE "${SITE}/zorbelwick.js" "${SITE}/zorbelwick.wasm" "${SITE}/zorbelwick.data")

# The asset pack's licence notice, beside the page.
if(EXISTS "${ASSETS}/NOTICE.txt")
  file(COPY_FILE "${ASSETS}/NOTICE.txt" "${SITE}/NOTICE.txt" ONLY_IF_DIFFERENT)
  list(APPEND files "NOTICE.txt")
endif()

# Icons as the asset generator draws them; the manifest lists the ones the pack has.
set(icons "")
file(GLOB icon_files "${ASSETS}/app-icon/icon-*.png")
foreach(path IN LISTS icon_files)
  get_filename_component(name "${path}" NAME)
  file(COPY_FILE "${path}" "${SITE}/icons/${name}" ONLY_IF_DIFFERENT)
  list(APPEND files "icons/${name}")
  if(name MATCHES "^icon-maskable-([0-9]+)\\.png$")
    list(APPEND icons "{\"src\": \"icons/${name}\", \"sizes\": \"${CMAKE_MATCH_1}x${CMAKE_MATCH_1}\", \"type\": \"image/png\", \"purpose\": \"maskable\"}")
  elseif(name MATCHES "^icon-([0-9]+)\\.png$")
    list(APPEND icons "{\"src\": \"icons/${name}\", \"sizes\": \"${CMAKE_MATCH_1}x${CMAKE_MATCH_1}\", \"type\": \"image/png\", \"purpose\": \"any\"}")
  endif()
endforeach()
list(JOIN icons ",\n    " ZW_WEB_ICONS)
if(ZW_WEB_ICONS)
  set(ZW_WEB_ICONS "\n    ${ZW_WEB_ICONS}\n  ")
endif()
set(ZW_WEB_ICON_LINKS "")
foreach(link "icon;64" "apple-touch-icon;192")
  list(GET link 0 rel)
  list(GET link 1 size)
  if(EXISTS "${SITE}/icons/icon-${size}.png")
    string(APPEND ZW_WEB_ICON_LINKS "<link rel=\"${rel}\" href=\"icons/icon-${size}.png\">\n")
  endif()
endforeach()
if(NOT EXISTS "${SITE}/icons/icon-64.png")
  # Without it the browser asks for /favicon.ico, which is not there.
  string(APPEND ZW_WEB_ICON_LINKS "<link rel=\"icon\" href=\"data:,\">\n")
endif()
# What the title needs starts downloading with the page, not after the page's scripts have run
# and read build.json: build.json, and the code and the title's bundle by this build's hashed
# names (unless the offline copy has them all). Plain fetches, whose answers the page's loader
# takes over (loader.js, takeEarly): WebKit does not hand a preload's answer to a later fetch()
# of the same address and downloads it again (on a phone's link that put its title 2 s later).
# Firefox sends a script's fetches only once the page's stylesheet is in, a round trip after it
# would send preloads. No more: a browser speaking HTTP/1.1 opens six connections to a host at
# most, and these with the page's script and style fill them.
file(READ "${SITE}/build.json" manifest)
string(JSON wasm_url GET "${manifest}" code wasm url)
string(JSON js_url GET "${manifest}" code js url)
string(JSON title_url GET "${manifest}" bundles 0 url)
string(CONCAT ZW_WEB_PRELOADS
  "<script>\n"
  "window.zwEarly = {};\n"
  "if (window.fetch && window.AbortController) {\n"
  "  const early = (url) => {\n"
  "    const stop = new AbortController();\n"
  "    const res = fetch(url, { signal: stop.signal });\n"
  "    res.catch(() => {});\n"
  "    window.zwEarly[url] = { res, stop };\n"
  "  };\n"
  "  if (!(navigator.serviceWorker && navigator.serviceWorker.controller)) {\n"
  "    for (const url of ['${wasm_url}', '${title_url}', '${js_url}']) early(url);\n"
  "  }\n"
  "  early('build.json');\n"
  "}\n"
  "</script>\n")
configure_file("${PAGE_DIR}/index.html" "${SITE}/index.html" @ONLY)
configure_file("${PAGE_DIR}/manifest.webmanifest.in" "${SITE}/manifest.webmanifest" @ONLY)
foreach(f IN LISTS PAGE_FILES ITEMS manifest.webmanifest)
  file(SHA256 "${SITE}/${f}" h)
  string(APPEND hashes "${h}")
endforeach()
list(APPEND files "manifest.webmanifest" "build.json")

# The version stands in the service worker: a new build is a new worker, whose shell replaces
# the old one at the next visit.
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 ZW_WEB_VERSION)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " ZW_WEB_FILES)
configure_file("${PAGE_DIR}/sw.js.in" "${SITE}/sw.js" @ONLY)
