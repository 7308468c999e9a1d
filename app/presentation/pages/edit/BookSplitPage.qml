pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The book split screen as the page editor pushes it: the session's failures shown over it,
// closed with true after a split and false on "Cancelar" or back.
BookSplitView {
    id: page
    objectName: "bookSplitPage"

    UiErrorListener {
        listenable: App.documentProvider
    }

    onFinished: (split) => Navigator.pop(split)
}
