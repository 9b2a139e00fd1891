&  .image : { *(.data) } :image
}
