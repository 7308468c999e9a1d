.pragma library

// The names of the icons under `item` that the icon font cannot draw as one glyph (they
// would show as their letters).
function missingIcons(item, iconFont) {
    const missing = []
    const walk = node => {
        if (node.font && node.font.family === iconFont.family && node.name !== undefined
                && node.name !== "" && node.visible && !iconFont.hasIcon(node.name))
            missing.push(node.name)
        for (let i = 0; i < node.children.length; ++i)
            walk(node.children[i])
    }
    walk(item)
    return missing
}
