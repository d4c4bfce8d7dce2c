#!/usr/bin/env python3
"""Runs scripts/check-plugin-boundaries over a small planted project, once as it is (it must pass)
and once per kind of reach planted into it (each must fail, naming the reach).

The project has two plug-ins, a and b, a shared library under util/ and a test under tests/ that
uses b's library (tests may). Each case changes a few files; the check configures and builds it.
Usage: tst_checkpluginboundaries.py <path of check-plugin-boundaries>
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile

BASE = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.20)
project(planted CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
foreach(dir util plugins/b plugins/a tests)
  add_subdirectory(${dir})
endforeach()
""",
    "util/CMakeLists.txt": "add_library(shared STATIC shared.cpp)\n#EXTRA\n",
    "util/shared.cpp": "int shared() { return 1; }\n",
    "plugins/b/CMakeLists.txt": """add_library(bcore STATIC core.cpp)
add_library(plugin_b MODULE plugin.cpp)
target_link_libraries(plugin_b PRIVATE bcore shared)
#EXTRA
""",
    "plugins/b/core.h": "int core();\n",
    "plugins/b/core.cpp": "#include \"core.h\"\nint core() { return 2; }\n",
    "plugins/b/plugin.cpp": "#include \"core.h\"\nint plugin_b() { return core(); }\n",
    "plugins/a/CMakeLists.txt": """add_library(plugin_a MODULE plugin.cpp)
target_link_libraries(plugin_a PRIVATE shared)
#EXTRA
""",
    "plugins/a/plugin.cpp": "int plugin_a() { return 3; }\n",
    "tests/CMakeLists.txt": """add_executable(tst_b tst_b.cpp)
target_include_directories(tst_b PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tst_b PRIVATE bcore shared)
""",
    "tests/tst_b.cpp": "#include \"plugins/b/core.h\"\nint main() { return core() == 2 ? 0 : 1; }\n",
}

A_CMAKE = "plugins/a/CMakeLists.txt"
A_SOURCE = "plugins/a/plugin.cpp"
UTIL_CMAKE = "util/CMakeLists.txt"
B_CMAKE = "plugins/b/CMakeLists.txt"


def extra(path, text):
    """Appends CMake code at the file's #EXTRA mark."""
    return (path, lambda old: old.replace("#EXTRA", text))


def prepend(path, text):
    return (path, lambda old: text + old)


def write(path, text):
    return (path, lambda old: text)


# (name, changes, a word the complaint must contain)
CASES = [
    ("include by the root path", [
        extra(A_CMAKE, "target_include_directories(plugin_a PRIVATE ${CMAKE_SOURCE_DIR})"),
        prepend(A_SOURCE, "#include \"plugins/b/core.h\"\n")], "includes plugins/b/core.h"),
    ("include by ../", [prepend(A_SOURCE, "#include \"../b/core.h\"\n")], "includes plugins/b/core.h"),
    ("include by a path in a variable", [
        extra(A_CMAKE, "set(where \"${CMAKE_CURRENT_SOURCE_DIR}/../b\")\n"
                       "target_compile_definitions(plugin_a PRIVATE \"HEADER=\\\"${where}/core.h\\\"\")"),
        prepend(A_SOURCE, "#include HEADER\n")], "includes plugins/b/core.h"),
    ("include through an include folder added to the target", [
        extra(A_CMAKE, "target_include_directories(plugin_a PRIVATE ../b)"),
        prepend(A_SOURCE, "#include \"core.h\"\n")], "plugins/b"),
    ("an include folder of another plug-in, even unused", [
        extra(A_CMAKE, "target_include_directories(plugin_a PRIVATE ${CMAKE_SOURCE_DIR}/plugins/b)")],
        "include path plugins/b"),
    ("another plug-in's source compiled in", [
        extra(A_CMAKE, "target_sources(plugin_a PRIVATE ../b/core.cpp)")], "compiles plugins/b/core.cpp"),
    ("another plug-in's source through a variable", [
        extra(A_CMAKE, "get_filename_component(other ${CMAKE_CURRENT_SOURCE_DIR}/../b ABSOLUTE)\n"
                       "set(files ${other}/core.cpp)\ntarget_sources(plugin_a PRIVATE ${files})")],
        "compiles plugins/b/core.cpp"),
    ("a util library compiling another plug-in's source", [
        extra(UTIL_CMAKE, "target_sources(shared PRIVATE ${CMAKE_SOURCE_DIR}/plugins/b/core.cpp)")],
        "links shared, which compiles plugins/b/core.cpp"),
    ("a util library including another plug-in's header", [
        prepend("util/shared.cpp", "#include \"../plugins/b/core.h\"\n")],
        "links shared, which includes plugins/b/core.h"),
    ("a util library made only of another plug-in's sources", [
        extra(UTIL_CMAKE, "add_library(borrowed STATIC ../plugins/b/core.cpp)"),
        extra(A_CMAKE, "target_link_libraries(plugin_a PRIVATE borrowed)")], "links borrowed"),
    ("another plug-in's library linked", [
        extra(A_CMAKE, "target_link_libraries(plugin_a PRIVATE bcore)")], "links bcore"),
    ("another plug-in's library linked through a util library", [
        extra(UTIL_CMAKE, "target_link_libraries(shared PUBLIC bcore)")], "links bcore"),
    ("another plug-in's library linked through a shared util library", [
        extra(UTIL_CMAKE, "add_library(sharedso SHARED shared.cpp)\ntarget_link_libraries(sharedso PRIVATE bcore)"),
        extra(A_CMAKE, "target_link_libraries(plugin_a PRIVATE sharedso)")], "links sharedso, which links bcore"),
    ("another plug-in's library linked by its file", [
        extra(A_CMAKE, "target_link_libraries(plugin_a PRIVATE ${CMAKE_BINARY_DIR}/plugins/b/libbcore.a)\n"
                       "add_dependencies(plugin_a bcore)")], "bcore"),
    ("another plug-in's interface library", [
        extra(B_CMAKE, "add_library(bapi INTERFACE)\ntarget_include_directories(bapi INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})"),
        extra(A_CMAKE, "target_link_libraries(plugin_a PRIVATE bapi)")], "plugins/b"),
    ("another plug-in's object files", [
        extra(B_CMAKE, "add_library(bobjects OBJECT core.cpp)"),
        extra(A_CMAKE, "target_sources(plugin_a PRIVATE $<TARGET_OBJECTS:bobjects>)")], "bobjects"),
    ("a source generated from another plug-in's file", [
        extra(A_CMAKE, "add_custom_command(OUTPUT made.cpp COMMAND ${CMAKE_COMMAND} -E copy "
                       "${CMAKE_SOURCE_DIR}/plugins/b/core.cpp made.cpp DEPENDS ${CMAKE_SOURCE_DIR}/plugins/b/core.cpp)\n"
                       "target_sources(plugin_a PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/made.cpp)\n"
                       "target_include_directories(plugin_a PRIVATE ${CMAKE_SOURCE_DIR})"),
        write("plugins/b/core.cpp", "#include \"plugins/b/core.h\"\nint core() { return 2; }\n"),
        extra(B_CMAKE, "target_include_directories(bcore PRIVATE ${CMAKE_SOURCE_DIR})")],
        "made from plugins/b/core.cpp"),
    ("a header generated from another plug-in's header", [
        extra(A_CMAKE, "add_custom_command(OUTPUT made.h COMMAND ${CMAKE_COMMAND} -E copy "
                       "${CMAKE_SOURCE_DIR}/plugins/b/core.h made.h DEPENDS ${CMAKE_SOURCE_DIR}/plugins/b/core.h)\n"
                       "add_custom_target(made DEPENDS made.h)\nadd_dependencies(plugin_a made)\n"
                       "target_include_directories(plugin_a PRIVATE ${CMAKE_CURRENT_BINARY_DIR})"),
        prepend(A_SOURCE, "#include \"made.h\"\n")], "made from plugins/b/core.h"),
    ("a library of the plug-in reaching the other one", [
        extra(A_CMAKE, "add_library(ahelper STATIC helper.cpp)\ntarget_link_libraries(plugin_a PRIVATE ahelper)"),
        write("plugins/a/helper.cpp", "#include \"../b/core.h\"\nint helper() { return 4; }\n")],
        "links ahelper, which includes plugins/b/core.h"),
]


def plant(root, changes):
    files = dict(BASE)
    for path, change in changes:
        files[path] = change(files.get(path, ""))
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)


def check(script, root):
    env = dict(os.environ, VAJ_JOBS="1")
    env.pop("VAJ_BUILD_DIR", None)
    result = subprocess.run([sys.executable, script, "--source", root, "--build", os.path.join(root, "build")],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    return result.returncode, result.stdout


def main():
    script = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory(prefix="planted-") as top:
        jobs = [("the clean project", [], None)] + CASES
        def run(index):
            name, changes, expected = jobs[index]
            root = os.path.join(top, str(index))
            plant(root, changes)
            return check(script, root)
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            results = list(pool.map(run, range(len(jobs))))
        for (name, _, expected), (code, output) in zip(jobs, results):
            if expected is None:
                ok = code == 0
            else:
                ok = code == 1 and expected in output and "plugin_a (plug-in a) reaches the plug-in b" in output
            print(("PASS " if ok else "FAIL ") + name)
            if not ok:
                failures.append(name)
                print("  exit code %d, expected %s; output:\n%s" % (code, "0" if expected is None else "1 naming '%s'" % expected, output))
    print("%d of %d cases as expected" % (len(jobs) - len(failures), len(jobs)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
