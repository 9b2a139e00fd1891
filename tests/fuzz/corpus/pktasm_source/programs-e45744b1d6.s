  .image : { *(.data) } :image
}
