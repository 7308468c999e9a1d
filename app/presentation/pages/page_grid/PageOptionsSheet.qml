pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// What can be done with one page of the grid; a row answers its name.
SheetOptionRows {
    objectName: "pageOptionsSheet"
    options: [
        { value: "edit", icon: "edit", label: "Editar página", danger: false },
        { value: "crop", icon: "crop", label: "Recortar página", danger: false },
        { value: "rotate", icon: "rotate_right", label: "Girar página", danger: false },
        { value: "delete", icon: "delete_outline", label: "Excluir página", danger: true }
    ]
}
