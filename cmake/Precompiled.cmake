# Precompiled headers. Qt's and GoogleTest's headers are most of what a batch
# parses; each is parsed once into a precompiled header, and every library or
# test program compiled with the same options loads it instead. A clean build
# on two cores spends a fifth less time compiling.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles without them.
#
# Only headers outside the project go in: a source must still include what it
# uses, which a build without them shows. One precompiled header serves a whole
# group: GCC takes it in a compilation that defines more macros than the one
# that made it, never fewer, so the group's host is the target with the fewest
# (the lowest library; for the tests, their shared fixtures, whose definitions
# every test program shares).

set(TOLBRANE_PRECOMPILED_QT
  <QString> <QStringList> <QList> <QVector> <QHash> <QSet> <QVariant> <QPointer>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QRegularExpression> <QLocale> <QTimer>
  <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QCheckBox>
  <QComboBox> <QGroupBox> <QToolButton> <QTableWidget> <QHeaderView> <QMenu> <QAction> <QToolBar>
  <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QKeyEvent> <QPainter> <QStyle> <QFont>
  <optional> <functional> <memory> <vector> <algorithm> <cmath> <limits> <stdexcept>)

set(TOLBRANE_PRECOMPILED_TESTS ${TOLBRANE_PRECOMPILED_QT}
  <gtest/gtest.h> <QTest> <QTemporaryDir>)
# Not a header a source includes but one every test source is compiled with:
# each assertion a test's body evaluates is counted (support/CountedAssertions.h).
set(TOLBRANE_COUNTED_ASSERTIONS ${PROJECT_SOURCE_DIR}/tests/support/CountedAssertions.h)

# The program's libraries (optimised) share the lowest library's header.
set(TOLBRANE_PRECOMPILED_HOST tolbrane_vb)

# tolbrane_precompiled(<target> [TESTS]): the group's header for target.
function(tolbrane_precompiled target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(ARG_TESTS)
    set(host tolbrane_testsupport)
    set(headers ${TOLBRANE_PRECOMPILED_TESTS} ${TOLBRANE_COUNTED_ASSERTIONS})
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
      target_compile_options(${target} PRIVATE "SHELL:-include ${TOLBRANE_COUNTED_ASSERTIONS}")
    endif()
  else()
    set(host ${TOLBRANE_PRECOMPILED_HOST})
    set(headers ${TOLBRANE_PRECOMPILED_QT})
  endif()
  if(target STREQUAL host)
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()
