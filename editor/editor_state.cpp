// The one EditorState of the process.
#include "editor/editor_state.h"

EditorState editorState;
