// Nothing: the object that carries the precompiled headers.
