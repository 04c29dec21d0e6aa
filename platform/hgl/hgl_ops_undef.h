/* Ends a use of the operation table (hgl_ops.def): its shape macros are free again. */
#undef PAIR
#undef PAIR_W
#undef GETTER_W
#undef PAIR_K
#undef PAIR_VK
#undef PAIR_U8
#undef GETTER
#undef ACTION
#undef ACTION_1
#undef ACTION_2
#undef ROW
#undef DEFAULT_K
