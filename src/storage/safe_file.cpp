// Safe replacement of a file: temporary file, flush, rename, flush the folder.
