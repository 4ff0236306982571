// café
void main() {}
